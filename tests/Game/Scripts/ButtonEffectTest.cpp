// Press feedback by pointer clicks: the chosen hit effect over the lane, the face's animation or its
// sprite pulse, and the plain pulse of other buttons.
#include "Game/Scripts/ButtonEffect.h"

#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// Clicks buttons through the event system and checks the feedback in animator states, sprites and
// scale. The Buttons fixture builds a canvas, a home screen with a chosen hit effect of four
// lanes, and buttons on demand. A lane button sends its lane number to the effect and also
// animates its face, or pulses the face when that has no animator; a plain button pulses its own
// scale. The home screen is reached through a static reference, which the fixture sets up and
// clears again.
std::shared_ptr<platform::AnimatorController> animController()
{
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->addState({ "idle", 1, true, {} });
    controller->addState({ "anim", 0.3f, false, {} });
    return controller;
}

// The object gets its parent before the caller adds components, so they join an object already in
// its place in the hierarchy.
platform::GameObject& child(platform::GameObject& parent, std::string name)
{
    auto object = platform::GameObject::create(std::move(name));
    object->transform().setParent(&parent.transform());
    return *object;
}

// A canvas with an event system, a home screen whose chosen effect has one animated object per lane,
// and one button of each sort.
struct Buttons {
    // Declared first, so the engine outlives the other members and is still running when the
    // destructor body executes.
    support::EngineHarness harness;
    platform::EventSystem* events { nullptr };
    MusicPlayerState* home { nullptr };
    EffectMediator* effect { nullptr };
    std::vector<platform::Animator*> effectLanes;
    std::shared_ptr<platform::Sprite> rest { std::make_shared<platform::Sprite>(
        "rest", platform::Vector2 { 8, 8 }) };
    std::shared_ptr<platform::Sprite> pressed { std::make_shared<platform::Sprite>(
        "pressed", platform::Vector2 { 8, 8 }) };

    Buttons()
    {
        events = &harness.spawn<platform::EventSystem>();
        canvas = platform::GameObject::create("Canvas").get();
        canvas->addComponent<platform::Canvas>();
        home = &harness.spawn<MusicPlayerState>();
        effect = &child(home->gameObject(), "Effect").addComponent<EffectMediator>();
        for (int lane = 0; lane < 4; ++lane) {
            auto& animator = child(effect->gameObject(), "Lane" + std::to_string(lane))
                                 .addComponent<platform::Animator>();
            animator.setController(animController());
            // The position in this list is the lane number, so the objects must be added in lane
            // order.
            effect->listEffect.emplace_back(animator.gameObject());
            effectLanes.push_back(&animator);
        }
        // Buttons look up the chosen effect through this static reference, so it must be set
        // before the first click.
        MusicPlayerState::instance = *home;
        home->effect = *effect;
    }
    // The static reference outlives the fixture and must not go on naming an object of an engine
    // that is gone.
    ~Buttons() { MusicPlayerState::instance.reset(); }

    // A button rectangle at x with an image face on child 0; the face animates when asked.
    ButtonEffect& laneButton(int lane, bool animated)
    {
        // Lanes 0 to 3 land at x = -330, -110, 110 and 330. With a width of 200 that leaves gaps
        // of 20, so a click hits one lane button only.
        auto& button = button_("Lane" + std::to_string(lane), static_cast<float>(lane) * 220 - 330);
        // The face must be the first child, because that is where the button and the tests look
        // for it.
        auto& face = child(button.gameObject(), "Face");
        face.addComponent<platform::UiRect>().setStretch(platform::Stretch::Fill);
        face.addComponent<platform::Image>().setSprite(rest);
        if (animated)
            face.addComponent<platform::Animator>().setController(animController());
        button.direct = lane;
        button.normal = rest;
        button.click = pressed;
        return button;
    }
    // Sits 400 below the lane buttons, twice their height, so the two sorts cannot overlap. Its
    // lane number and sprites are left at their defaults.
    ButtonEffect& plainButton() { return button_("Plain", 0, -400); }

    platform::GameObject* canvas { nullptr };

private:
    ButtonEffect& button_(std::string name, float x, float y = 0)
    {
        auto& object = child(*canvas, std::move(name));
        auto& area = object.addComponent<platform::UiRect>();
        area.setSize({ 200, 200 });
        area.setLocalPosition({ x, y });
        object.addComponent<platform::Image>();
        return object.addComponent<ButtonEffect>();
    }
};

// Reads x alone, which is enough where a pulse scales the object evenly.
float scaleOf(platform::Transform const& transform)
{
    return transform.localScale().x;
}

} // namespace

TEST(ButtonEffect, LaneClickPlaysTheEffectAndTheFaceAnimation)
{
    Buttons buttons;
    auto& lane = buttons.laneButton(2, true);
    auto& face = *lane.transform().child(0).gameObject().getComponent<platform::Animator>();
    buttons.harness.stepFrames(1);
    // Taken after a frame, so that entering the first state is not counted among the clicks'
    // entries.
    auto const before = face.stateEntries();
    ASSERT_TRUE(buttons.events->clickObject(lane.gameObject()));
    EXPECT_EQ(face.currentStateName(), "anim");
    EXPECT_EQ(buttons.effectLanes[2]->currentStateName(), "anim");
    EXPECT_NE(buttons.effectLanes[1]->currentStateName(), "anim");

    // A second quick click restarts both from their beginnings; the face never scales.
    buttons.harness.stepFrames(3);
    ASSERT_TRUE(buttons.events->clickObject(lane.gameObject()));
    // One entry for each click. The state name alone could not show a restart, since it is "anim"
    // both times.
    EXPECT_EQ(face.stateEntries(), before + 2);
    EXPECT_FLOAT_EQ(face.normalizedTime(), 0);
    // No frame has run since the second click, so a restarted animation stands exactly at 0.
    // Without the restart it would show the three frames already played.
    EXPECT_FLOAT_EQ(buttons.effectLanes[2]->normalizedTime(), 0);
    buttons.harness.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(scaleOf(face.transform()), 1);
}

TEST(ButtonEffect, FaceWithoutAnimatorPulsesWithThePressedSprite)
{
    Buttons buttons;
    auto& lane = buttons.laneButton(0, false);
    auto& face = lane.transform().child(0);
    auto& image = *face.gameObject().getComponent<platform::Image>();
    ASSERT_TRUE(buttons.events->clickObject(lane.gameObject()));
    buttons.harness.stepFrames(3); // Growing.
    EXPECT_GT(scaleOf(face), 1);
    EXPECT_EQ(image.sprite(), buttons.pressed);
    // The rest sprite returns as soon as the face begins to shrink, before the scale is back at 1.
    buttons.harness.stepSeconds(0.12); // Shrinking.
    EXPECT_EQ(image.sprite(), buttons.rest);
    buttons.harness.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(scaleOf(face), 1);
    EXPECT_FLOAT_EQ(scaleOf(lane.transform()), 1); // The button itself stays as it is.
}

TEST(ButtonEffect, EmptyEffectShowsNoneButTheLaneStillPulses)
{
    Buttons buttons;
    // Only the hit effect over the lane depends on this reference. The face must still react when
    // no effect is chosen.
    buttons.home->effect.reset();
    auto& lane = buttons.laneButton(1, true);
    ASSERT_TRUE(buttons.events->clickObject(lane.gameObject()));
    EXPECT_EQ(lane.transform().child(0).gameObject().getComponent<platform::Animator>()->currentStateName(),
        "anim");
    for (auto* effectLane : buttons.effectLanes)
        EXPECT_NE(effectLane->currentStateName(), "anim");
}

TEST(ButtonEffect, OtherButtonsPulseTheirOwnScaleAndClicksOverlap)
{
    Buttons buttons;
    auto& plain = buttons.plainButton();
    ASSERT_TRUE(buttons.events->clickObject(plain.gameObject()));
    // Stops while the first pulse is still under way, so that the next click really overlaps it.
    buttons.harness.stepSeconds(0.08);
    EXPECT_GT(scaleOf(plain.transform()), 1);
    // A click during the pulse starts another beside it; both end at 1.
    ASSERT_TRUE(buttons.events->clickObject(plain.gameObject()));
    buttons.harness.stepSeconds(0.5);
    // Ending at exactly 1 shows that the second pulse did not take the enlarged scale it started
    // from as its resting size.
    EXPECT_FLOAT_EQ(scaleOf(plain.transform()), 1);
    // An effect is chosen and available here, so its silence comes from the button not being a
    // lane button.
    for (auto* effectLane : buttons.effectLanes)
        EXPECT_NE(effectLane->currentStateName(), "anim");
}
