// Order of callbacks, activation cascades, deferred destruction and reference liveness.
#include "platform/core/ComponentOf.h"
#include "platform/core/Scenes.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::GameObject;
using platform::Ref;
using Entries = std::vector<std::string>;

// Every probe appends "label:callback" here.
Entries g_calls;

// Writes each callback into the shared log under its label, so a test can compare the whole order
// across objects with one list. Waking leaves two entries, one on each side of the hook, so that
// whatever the hook sets off shows up between them or after them. Label and hook are plain fields
// and travel with a copy made by instantiate.
class Probe final : public platform::ComponentOf<Probe> {
public:
    // Both arguments have defaults, so a test with a single probe can add it without naming it.
    explicit Probe(std::string name = "probe", std::function<void(Probe&)> wakeHook = {})
        : label(std::move(name))
        , whenWaking(std::move(wakeHook))
    {
    }
    std::string label;
    std::function<void(Probe&)> whenWaking;

protected:
    void onWake() override
    {
        record("wake");
        if (whenWaking)
            whenWaking(*this);
        record("wake-end");
    }
    void onEnabled() override { record("enable"); }
    void onDisabled() override { record("disable"); }
    void onFirstFrame() override { record("first"); }
    void onFrame(float) override { record("frame"); }
    void onDestroying() override { record("destroying"); }

private:
    void record(char const* what) { g_calls.push_back(label + ":" + what); }
};

// The reference given back is good only as long as the component lives; a test that destroys the
// object keeps a Ref instead.
Probe& addProbe(GameObject& object, std::string label)
{
    return object.addComponent<Probe>(std::move(label));
}

// The log is a global and outlives each test, while the harness is built anew for every one. The
// harness member exists before SetUp runs, so the clearing also removes anything logged while it
// was set up. Tests outside this fixture that read the log clear it themselves.
class ComponentLifecycleFixture : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    support::EngineHarness harness;
};

} // namespace

TEST_F(ComponentLifecycleFixture, AddToActiveObjectWakesThenEnablesInsideTheCall)
{
    auto object = GameObject::create("holder");
    object->addComponent<Probe>();
    EXPECT_EQ(g_calls, (Entries { "probe:wake", "probe:wake-end", "probe:enable" }));
    // Two frames show the difference between the callbacks: the first frame gives both first and
    // frame, the second gives frame alone.
    harness.stepFrames(2);
    EXPECT_EQ(g_calls,
        (Entries {
            "probe:wake", "probe:wake-end", "probe:enable", "probe:first", "probe:frame", "probe:frame" }));
}

TEST_F(ComponentLifecycleFixture, SceneLoadRunsEveryWakeBeforeAnyFirstFrame)
{
    // The builder sets fields after adding; the wakes run only once the whole scene stands.
    harness.engine().sceneRegistry().add("Stage", [] {
        auto first = GameObject::create("first");
        addProbe(*first, "a");
        auto second = GameObject::create("second");
        addProbe(*second, "b");
        auto child = GameObject::create("child");
        child->transform().setParent(&second->transform());
        addProbe(*child, "c");
        // Marks the end of the builder in the log. Any wake that ran during building would stand
        // before it.
        g_calls.push_back("built");
    });
    platform::Scenes::load("Stage");
    EXPECT_EQ(platform::Scenes::activeSceneName(), "Stage");
    // Wake and enable go in pairs, object by object, but the first-frame callbacks wait until all
    // three objects are awake, and each of them comes before any ordinary frame callback.
    harness.stepFrames(1);
    EXPECT_EQ(g_calls,
        (Entries { "built", "a:wake", "a:wake-end", "a:enable", "b:wake", "b:wake-end", "b:enable", "c:wake",
            "c:wake-end", "c:enable", "a:first", "b:first", "c:first", "a:frame", "b:frame", "c:frame" }));
}

TEST_F(ComponentLifecycleFixture, ActivationCascadesThroughDescendantsInsideTheCall)
{
    auto parent = GameObject::create("parent");
    auto child = GameObject::create("child");
    child->transform().setParent(&parent->transform());
    parent->setActive(false);
    // The probe goes in while the parent is off, so adding it must not wake it, unlike adding to
    // an active object.
    addProbe(*child, "child");
    EXPECT_TRUE(g_calls.empty()) << "an object below an inactive parent gets nothing";
    // The two flags part ways here: the child's own flag is still on, but one inactive ancestor is
    // enough to make it inactive in the hierarchy.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->setActive(true);
    EXPECT_EQ(g_calls, (Entries { "child:wake", "child:wake-end", "child:enable" }));
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(g_calls,
        (Entries { "child:wake", "child:wake-end", "child:enable", "child:disable", "child:enable" }))
        << "wake runs once";

    g_calls.clear();
    // With the child off by its own flag, switching the parent off and on again reaches nothing
    // new: the single disable comes from this line.
    child->setActive(false);
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(g_calls, (Entries { "child:disable" })) << "its own flag keeps the child out";
}

TEST_F(ComponentLifecycleFixture, DisablingAComponentRunsItsDisableAndStopsItsFrames)
{
    auto object = GameObject::create("holder");
    auto& probe = addProbe(*object, "p");
    // Uses up the first-frame callback before the log is cleared, so the list below also shows
    // that enabling again does not bring a second one.
    harness.stepFrames(1);
    g_calls.clear();
    probe.setEnabled(false);
    harness.stepFrames(1);
    probe.setEnabled(true);
    harness.stepFrames(1);
    EXPECT_EQ(g_calls, (Entries { "p:disable", "p:enable", "p:frame" }));
}

TEST_F(ComponentLifecycleFixture, DestructionWaitsForTheEndOfTheFrame)
{
    auto parent = GameObject::create("parent");
    auto child = GameObject::create("child");
    child->transform().setParent(&parent->transform());
    auto& probe = addProbe(*child, "child");
    // A Ref beside the plain reference: the probe is gone after the frame, and only the Ref can
    // still be asked about it.
    Ref<Probe> reference(probe);

    // Only the parent is destroyed by hand; the child and its probe must go with it.
    parent->destroy();
    EXPECT_TRUE(parent.alive()) << "alive until the frame ends";
    EXPECT_TRUE(reference.alive());
    EXPECT_EQ(parent->transform().childCount(), 1u) << "children stay listed";

    harness.stepFrames(1);
    EXPECT_FALSE(parent.alive());
    EXPECT_FALSE(child.alive());
    EXPECT_FALSE(reference.alive());
    // Set and alive answer different questions. A reference to a destroyed object stays set, its
    // get gives null, and reaching through it throws instead of touching freed memory.
    EXPECT_TRUE(reference.isSet()) << "the plain reference test still says it was set";
    EXPECT_EQ(reference.get(), nullptr);
    EXPECT_THROW((void)reference->label, platform::NullReferenceError);
    EXPECT_EQ(g_calls,
        (Entries { "child:wake", "child:wake-end", "child:enable", "child:disable", "child:destroying" }))
        << "destroyed before its first frame: no first frame";
}

TEST_F(ComponentLifecycleFixture, DestroyInsideWakeFinishesTheWakeAndSkipsTheFirstFrame)
{
    auto witness = GameObject::create("witness");
    addProbe(*witness, "w");
    auto doomed = GameObject::create("doomed");
    // The hook destroys its own object in the middle of the wake. The call still runs to its end,
    // so wake-end and enable are logged and the object is alive on return.
    doomed->addComponent<Probe>("d", [](Probe& self) { self.gameObject().destroy(); });
    EXPECT_TRUE(doomed.alive());
    harness.stepFrames(2);
    // The witness fixes where the end of the frame falls: its first and frame entries come before
    // the doomed probe's disable and destroying, and its second frame comes after them. The doomed
    // probe gets no first frame.
    EXPECT_EQ(g_calls,
        (Entries { "w:wake", "w:wake-end", "w:enable", "d:wake", "d:wake-end", "d:enable", "w:first",
            "w:frame", "d:disable", "d:destroying", "w:frame" }));
    EXPECT_FALSE(doomed.alive());
}

TEST(Ref, DefaultIsUnsetAndDeadAndComparesByIdentity)
{
    support::EngineHarness harness;
    Ref<GameObject> unset;
    EXPECT_FALSE(unset.isSet());
    EXPECT_FALSE(unset.alive());
    EXPECT_THROW(unset->name(), platform::NullReferenceError);

    auto a = GameObject::create("a");
    auto b = GameObject::create("b");
    Ref<GameObject> alsoA(*a);
    // Two separate Refs are equal when they name the same object; an equal name or equal contents
    // would not count.
    EXPECT_EQ(a, alsoA);
    EXPECT_NE(a, b);
    a->destroy();
    harness.stepFrames(1);
    // A new object in the freed slot must not revive the old reference.
    auto c = GameObject::create("c");
    EXPECT_FALSE(alsoA.alive());
    EXPECT_NE(alsoA, c);
}

TEST(Instantiate, CopyOfInactiveTemplateIsInactiveUntilActivated)
{
    support::EngineHarness harness;
    g_calls.clear();
    auto templateObject = GameObject::create("template");
    // Switched off before the probe goes in, so the template itself does not wake and the log
    // stays empty until the copy is activated.
    templateObject->setActive(false);
    addProbe(*templateObject, "t");
    templateObject->transform().setPosition({ 3, 4, 0 });

    auto copy = GameObject::instantiate(*templateObject);
    EXPECT_FALSE(copy->activeSelf());
    harness.stepFrames(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(copy->transform().position(), (platform::Vector3 { 3, 4, 0 }));
    EXPECT_EQ(copy->getComponent<Probe>()->label, "t") << "fields come with the copy";

    copy->setActive(true);
    harness.stepFrames(1);
    // The template stays inactive, so these entries, though labelled like it, come from the copy.
    // The wake held back at copying runs at activation.
    EXPECT_EQ(g_calls, (Entries { "t:wake", "t:wake-end", "t:enable", "t:first", "t:frame" }));
}

namespace {

// Logs nothing. Its references cover the cases copying must tell apart: an object inside the
// copied tree, one outside it, and a component rather than an object. Elsewhere it serves as a
// plain component to search for.
class Linked final : public platform::ComponentOf<Linked> {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Linked> sibling;
};

} // namespace

TEST(Instantiate, RefsInsideTheCopiedSubtreePointAtTheCopies)
{
    support::EngineHarness harness;
    auto outsider = GameObject::create("outsider");
    auto root = GameObject::create("root");
    auto leaf = GameObject::create("leaf");
    leaf->transform().setParent(&root->transform());
    auto& rootLink = root->addComponent<Linked>();
    auto& leafLink = leaf->addComponent<Linked>();
    rootLink.inside = leaf;
    rootLink.outside = outsider;
    // Points from the root's component to the leaf's, so the copy has to redirect a reference to a
    // component on another object of the same tree.
    rootLink.sibling = Ref<Linked>(leafLink);

    auto copy = GameObject::instantiate(*root);
    auto& copiedLink = *copy->getComponent<Linked>();
    auto& copiedLeaf = copy->transform().child(0).gameObject();
    EXPECT_EQ(copiedLink.inside, Ref<GameObject>(copiedLeaf));
    // The outsider was not copied, so the copy shares the original's reference to it.
    EXPECT_EQ(copiedLink.outside, outsider);
    EXPECT_EQ(copiedLink.sibling.get(), copiedLeaf.getComponent<Linked>());
}

TEST(Instantiate, UnderAParentKeepsLocalValuesOrWorldPlacement)
{
    support::EngineHarness harness;
    auto parent = GameObject::create("parent");
    parent->transform().setPosition({ 10, 0, 0 });
    auto original = GameObject::create("original");
    original->transform().setPosition({ 1, 2, 0 });

    // Keeping local values lets the parent move the copy: local x = 1 under a parent at 10 gives
    // world x = 11.
    auto local = GameObject::instantiate(*original, parent->transform(), platform::KeepWorld::No);
    EXPECT_EQ(local->transform().localPosition(), (platform::Vector3 { 1, 2, 0 }));
    EXPECT_EQ(local->transform().position(), (platform::Vector3 { 11, 2, 0 }));
    // Keeping the world place leaves the copy at x = 1, though the same parent stands at 10.
    auto world = GameObject::instantiate(*original, parent->transform(), platform::KeepWorld::Yes);
    EXPECT_EQ(world->transform().position(), (platform::Vector3 { 1, 2, 0 }));
    EXPECT_EQ(&world->transform().parent()->gameObject(), parent.get());
}

TEST(FindObjects, FindsActiveComponentsInHierarchyOrderIncludingUnwoken)
{
    support::EngineHarness harness;
    auto first = GameObject::create("first");
    // The hide flag does not keep an object out of the searches below, while being inactive does.
    auto hidden = GameObject::create("hidden", platform::HideFlags::HideAndDontSave);
    auto inactive = GameObject::create("inactive");
    inactive->setActive(false);
    auto& unwoken = inactive->addComponent<Linked>();
    auto& visible = first->addComponent<Linked>();
    auto& secret = hidden->addComponent<Linked>();

    EXPECT_EQ(platform::Component::findObjectOfType<Linked>(), &visible);
    EXPECT_EQ(platform::Component::findObjectsOfType<Linked>(), (std::vector<Linked*> { &visible, &secret }));
    // The third hit is the component on the inactive object, which has not woken yet.
    EXPECT_EQ(platform::Component::findObjectsOfType<Linked>(platform::IncludeInactive::Yes).size(), 3u);
    // Asking an object directly for its component works even while it is inactive; activity
    // matters to the searches by type.
    EXPECT_EQ(inactive->getComponent<Linked>(), &unwoken);
    // No match gives null, not an error.
    EXPECT_EQ(platform::Component::findObjectOfType<Probe>(), nullptr);
}

namespace {

// Looks around during its own wake and keeps what it found, so a test can check afterwards how
// much of the scene was already in place at that moment.
class Seeker final : public platform::ComponentOf<Seeker> {
public:
    bool foundChild { false };
    bool foundLaterRoot { false };

protected:
    void onWake() override
    {
        // The count is checked first, so that child 0 is asked for only when there is one.
        foundChild = gameObject().transform().childCount() > 0
            && gameObject().transform().child(0).gameObject().getComponentInChildren<Linked>();
        // This search skips inactive objects, so a hit means the other root is already active, not
        // merely built.
        foundLaterRoot = findObjectOfType<Probe>() != nullptr;
    }
};

} // namespace

TEST(Activation, WakesSeeTheirWholeSubtreeAndSceneActive)
{
    support::EngineHarness harness;
    // Filled by the builder through the capture, so it stays null until the scene is loaded.
    Seeker* seeker = nullptr;
    harness.engine().sceneRegistry().add("Stage", [&] {
        auto parent = GameObject::create("parent");
        // The seeker is added before its child and the later root exist. It can find them only if
        // its wake waits for the whole scene.
        seeker = &parent->addComponent<Seeker>();
        auto child = GameObject::create("child");
        child->transform().setParent(&parent->transform());
        child->addComponent<Linked>();
        GameObject::create("later")->addComponent<Probe>("later");
    });
    platform::Scenes::load("Stage");
    // No frame is stepped after the load: the builder and the wakes have run by the time the call
    // returns.
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->foundChild);
    EXPECT_TRUE(seeker->foundLaterRoot) << "found before its own wake ran";

    auto copy = GameObject::instantiate(seeker->gameObject());
    EXPECT_TRUE(copy->getComponent<Seeker>()->foundChild) << "a copy's children are active at its wakes";
}
