/*
 * Drives buttons through the event system as a pointer would, and checks which listeners run and
 * in what order. A gesture is tested against what lies on the canvas, goes to the object that
 * handles it and ends in the button's press, release and click events, which a Probe writes to its
 * log. Scene puts the harness, canvas, event system and probe together. The last tests turn to the
 * event system itself: its input, its current instance and its raycasts.
 */
#include "platform/ui/Button.h"
#include "UiTestScene.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using platform::Button;
using platform::EventSystem;
using platform::GameObject;
using Log = std::vector<std::string>;

namespace {

// Records what reaches it, in order; bound to buttons like a screen's handlers.
class Probe final : public platform::ComponentOf<Probe> {
public:
    Log log;
    void clicked() { log.push_back("click"); }
    void pressed(int lane) { log.push_back("press " + std::to_string(lane)); }
    void released(int lane) { log.push_back("release " + std::to_string(lane)); }
};

// A widget that adds its own press handling before the button's, as a derived button does.
class HookedButton final : public platform::ComponentOf<HookedButton, Button> {
public:
    // Has to be set before the first press, because onPointerDown() writes through it unchecked.
    Log* log { nullptr };
    void onPointerDown(platform::PointerEvent const& event) override
    {
        log->push_back("hook down");
        // Without this call the press listeners would not run, since the override replaces the
        // button's own handling.
        Button::onPointerDown(event);
    }
};

// Members are built in the order they are declared. The harness has to come first because the
// canvas is made from it, and it is therefore also destroyed last.
struct Scene {
    support::EngineHarness harness;
    platform::Ref<GameObject> canvas = uitest::canvas(harness);
    EventSystem& events = GameObject::create("EventSystem")->addComponent<EventSystem>();
    Probe& probe = GameObject::create("Probe")->addComponent<Probe>();

    Button& button(std::string name, platform::Vector2 position = {})
    {
        auto& object = uitest::image(*canvas, std::move(name), { 200, 200 }, position);
        auto& button = object.addComponent<Button>();
        button.onClick().addListener(probe, &Probe::clicked);
        // The 2 is stored with the binding and handed to the handler at each call, which gives
        // "press 2" and "release 2" in the logs.
        button.onPress().addListener(probe, &Probe::pressed, 2);
        button.onRelease().addListener(probe, &Probe::released, 2);
        return button;
    }
};

} // namespace

TEST(Button, ClickIsPressAndReleaseOnTheSameObject)
{
    Scene scene;
    auto& play = scene.button("Play");
    scene.button("Other", { 400, 0 });

    scene.events.pointerDown(uitest::at());
    EXPECT_TRUE(play.isPressed());
    scene.events.pointerUp(uitest::at({ 50, 50 })); // Still on the button.
    // The release listeners run before the click listeners.
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2", "click" }));

    // Released over another button: the pressed one gets its release, nobody a click.
    scene.probe.log.clear();
    scene.events.pointerDown(uitest::at());
    scene.events.pointerUp(uitest::at({ 400, 0 }));
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2" }));
    EXPECT_FALSE(play.isPressed());

    // Released on empty canvas: no click either.
    scene.probe.log.clear();
    scene.events.pointerDown(uitest::at());
    scene.events.pointerUp(uitest::at({ 0, 600 }));
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2" }));
}

TEST(Button, InteractableBlocksTheClickButNotThePressHooks)
{
    Scene scene;
    auto& button = scene.button("Tab");
    button.setInteractable(false);
    scene.events.pointerDown(uitest::at());
    EXPECT_FALSE(button.isPressed());
    scene.events.pointerUp(uitest::at());
    button.click();
    // Neither the gesture nor the direct click() gives a click, but press and release still
    // arrive. Handlers bound to those two have to check for themselves whether the button is
    // interactable.
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2" }));

    button.setInteractable(true);
    button.click();
    EXPECT_EQ(scene.probe.log.back(), "click");
}

TEST(Button, DerivedHandlingRunsBeforeTheButtonsOwn)
{
    Scene scene;
    auto& object = uitest::image(*scene.canvas, "Lane");
    auto& button = object.addComponent<HookedButton>();
    Log log;
    button.log = &log;
    button.onPress().addListener([&] { log.push_back("press listeners"); });
    // Shows that the order holds for a button that is not interactable too: the override logs
    // first, then passes the event on to the press listeners.
    button.setInteractable(false);
    scene.events.pointerDown(uitest::at());
    EXPECT_EQ(log, (Log { "hook down", "press listeners" }));
}

TEST(Button, PressOnALabelReachesTheButtonAbove)
{
    Scene scene;
    auto& button = scene.button("Play");
    // The label lies on the button and has no press handling of its own, so the gesture goes up to
    // its parent. Press and release both end at the button, which is why the click counts.
    uitest::node(button.gameObject(), "Label", { 100, 50 }).addComponent<platform::Text>().setText("Play");
    scene.events.pointerDown(uitest::at());
    scene.events.pointerUp(uitest::at());
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2", "click" }));
}

TEST(Button, ListenersOfADestroyedTargetAreSkipped)
{
    Scene scene;
    auto& button = scene.button("Play");
    platform::Component::destroy(scene.probe.gameObject());
    // Runs a frame so that the destruction has taken effect before the click.
    scene.harness.stepFrames(1);
    button.click(); // Must not reach the dead probe.
    // The dead target's listener is passed over when the event fires, but it stays in the list and
    // is still counted.
    EXPECT_EQ(button.onClick().listenerCount(), 1u);
}

TEST(Button, CopiedBindingsPointAtTheCopiedTargets)
{
    Scene scene;
    auto& original = uitest::image(*scene.canvas, "Template");
    // The listener's target sits on the object being copied, so the copy has a probe of its own
    // for the binding to point at.
    auto& probe = original.addComponent<Probe>();
    original.addComponent<Button>().onClick().addListener(probe, &Probe::clicked);
    auto copy = GameObject::instantiate(original, scene.canvas->transform());
    copy->getComponent<Button>()->click();
    EXPECT_EQ(copy->getComponent<Probe>()->log, (Log { "click" }));
    // A binding still aimed at the template would have put the click here.
    EXPECT_TRUE(probe.log.empty());
}

TEST(EventSystem, ClicksFromThePointerInputOnce)
{
    Scene scene;
    scene.button("Play");
    // A second event system (a scene loaded on top) must not deliver the same click again.
    GameObject::create("Second")->addComponent<EventSystem>();
    scene.harness.pointerDown(uitest::at());
    // Input set on the harness is picked up when a frame runs, so press and release each get their
    // own frame.
    scene.harness.stepFrames(1);
    scene.harness.pointerUp(uitest::at());
    scene.harness.stepFrames(1);
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2", "click" }));
}

TEST(EventSystem, CurrentIsTheLatestEnabled)
{
    support::EngineHarness harness;
    EXPECT_EQ(EventSystem::current(), nullptr);
    auto& first = GameObject::create("First")->addComponent<EventSystem>();
    auto& second = GameObject::create("Second")->addComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), &second);
    // Disabling the latest one hands current() back to the one enabled before it.
    second.setEnabled(false);
    EXPECT_EQ(EventSystem::current(), &first);
    auto canvas = uitest::canvas(harness);
    uitest::image(*canvas, "Panel");
    EXPECT_TRUE(first.isPointerOverUi(uitest::at()));
    std::vector<platform::RaycastResult> hits;
    platform::PointerEvent event;
    event.position = uitest::at();
    first.raycastAll(event, hits);
    // Only the panel is hit; the canvas object itself is not reported. The check also guards
    // hits[0] below.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->name(), "Panel");
}

TEST(EventSystem, ClicksAnObjectWhereItLies)
{
    Scene scene;
    auto& play = scene.button("Play", { 300, 300 });
    // Plays a whole gesture at the object's own position, so the caller needs no coordinates. The
    // result tells whether the object received it.
    EXPECT_TRUE(scene.events.clickObject(play.gameObject()));
    EXPECT_EQ(scene.probe.log, (Log { "press 2", "release 2", "click" }));

    // Covered by a panel drawn on top: the panel gets the gesture, not the button.
    scene.probe.log.clear();
    // Added after the button and large enough to cover it, so it is the first thing the pointer
    // meets at that position.
    uitest::image(*scene.canvas, "Popup", { 1242, 2208 });
    EXPECT_FALSE(scene.events.clickObject(play.gameObject()));
    EXPECT_TRUE(scene.probe.log.empty());

    auto loose = GameObject::create("Loose");
    // An object outside any canvas cannot be hit, which gives false rather than an error.
    EXPECT_FALSE(scene.events.clickObject(*loose));
}
