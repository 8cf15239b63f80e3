// The screen state graph: hook order, the resident state, links, transitions from hooks and handlers.
#include "tests/support/EngineHarness.h"

#include "platform/core/ComponentOf.h"
#include "platform/graph/StateBehaviour.h"
#include "platform/graph/StateGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Events = std::vector<std::string>;

// Appends "<state> <hook>" to a shared log; an action may run inside a hook.
class StateProbe final : public ComponentOf<StateProbe, StateBehaviour> {
public:
    // All probes of one Screens object write to the same log, so it shows the order of hooks
    // across states.
    std::shared_ptr<Events> events;
    std::string label;
    // Keyed by the text passed to record, so a trigger action would need the key "trigger go" and
    // not just "trigger".
    std::map<std::string, std::function<void()>> actions;
    // Counted apart from the log, because fixed steps also reach states that are not current and
    // would clutter the expected sequences.
    int fixedSteps { 0 };

protected:
    void onFixedStep(float) override { ++fixedSteps; }
    void onStateAwake() override { record("awake"); }
    void onStateBegin() override { record("begin"); }
    void onStateUpdate() override { record("update"); }
    void onStateLateUpdate() override { record("late"); }
    void onStateEnd() override { record("end"); }
    void onStateTrigger(std::string const& message) override { record("trigger " + message); }

private:
    void record(std::string const& hook)
    {
        // The entry is written before the action runs, so hooks caused by the action are logged
        // after the hook that asked for them.
        events->push_back(label + " " + hook);
        if (auto found = actions.find(hook); found != actions.end())
            found->second();
    }
};

// A graph with a resident "Home" and the states "A", "B" and "C"; "A" comes first.
struct Screens {
    // Builds the graph and its probes on one object. The raw pointers only observe the components
    // and do not keep them alive.
    std::shared_ptr<Events> events { std::make_shared<Events>() };
    StateGraph* graph { nullptr };
    std::map<std::string, StateProbe*> states;

    Screens()
    {
        auto object = GameObject::create("graph");
        graph = &object->addComponent<StateGraph>();
        // The order of this list is the order in which the states are added: the resident first,
        // then A, B and C.
        for (char const* name : { "Home", "A", "B", "C" }) {
            auto& probe = object->addComponent<StateProbe>();
            probe.events = events;
            probe.label = name;
            states[name] = &probe;
            graph->addState(name, &probe);
        }
        graph->setResidentState("Home");
        graph->setFirstState("A");
    }

    // Returns the log so far and empties it, so each check sees only what happened since the last
    // take. The vector is cleared in place because the probes hold the same one.
    Events take()
    {
        Events taken = *events;
        events->clear();
        return taken;
    }
};

} // namespace

TEST(StateGraph, StartsResidentFirstThenRunsHooksInSlotOrder)
{
    support::EngineHarness harness;
    Screens screens;
    // Nothing is current until the first frame starts the graph.
    EXPECT_EQ(screens.graph->currentStateName(), "");
    harness.stepFrames(1);
    // Within each phase the resident comes before the current state, and both updates finish
    // before the first late update.
    EXPECT_EQ(screens.take(),
        (Events { "Home awake", "Home begin", "A awake", "A begin", "Home update", "A update", "Home late",
            "A late" }));
    EXPECT_EQ(screens.graph->currentStateName(), "A");
    EXPECT_EQ(screens.graph->currentBehaviour(), screens.states["A"]);

    EXPECT_TRUE(screens.graph->transitionTo("B"));
    EXPECT_TRUE(screens.graph->transitionTo("A"));
    // Outside a hook a transition happens at once, with no frame needed: the old state ends before
    // the new one begins. A is entered a second time and gets begin without awake.
    EXPECT_EQ(screens.take(), (Events { "A end", "B awake", "B begin", "B end", "A begin" }))
        << "awake runs once";

    screens.graph->sendTrigger("go");
    // A trigger goes to the resident and then to the current state; B hears nothing although it
    // was visited.
    EXPECT_EQ(screens.take(), (Events { "Home trigger go", "A trigger go" }));
}

TEST(StateGraph, ResidentLinksStayActiveWhileOtherStatesLinksDie)
{
    support::EngineHarness harness;
    Screens screens;
    auto& graph = *screens.graph;
    // The first argument is the target and the second the state that owns the link, so homeToB
    // leads from Home to B.
    auto homeToB = graph.link("B", "Home");
    auto aToC = graph.link("C", "A");
    auto bToC = graph.link("C", "B");
    harness.stepFrames(1);
    screens.take();

    EXPECT_TRUE(screens.states["Home"]->transition(homeToB));
    EXPECT_EQ(graph.currentStateName(), "B");
    // The step before left A for B, so a link owned by A is refused and the current state stays as
    // it was.
    EXPECT_FALSE(aToC.follow()) << "A is not running";
    EXPECT_EQ(graph.currentStateName(), "B");
    EXPECT_TRUE(bToC.follow());
    // C is current by now, yet Home's link still works, since the resident is running whatever
    // else is.
    EXPECT_TRUE(homeToB.follow());
    // Home appears nowhere in this sequence: it neither ends nor begins when the current state
    // changes.
    EXPECT_EQ(screens.take(),
        (Events { "A end", "B awake", "B begin", "B end", "C awake", "C begin", "C end", "B begin" }));

    harness.stepFrames(1);
    EXPECT_EQ(screens.take(), (Events { "Home update", "B update", "Home late", "B late" }));
}

TEST(StateGraph, TransitionsAskedForInsideHooksRunAfterThem)
{
    support::EngineHarness harness;
    Screens screens;
    auto& graph = *screens.graph;
    // A link without an owner is not tied to one state being active, so B can follow it from its
    // begin hook.
    auto toC = graph.link("C");
    // follow returns true as soon as the request is accepted; B's begin finishes before B ends.
    screens.states["B"]->actions["begin"] = [&] { EXPECT_TRUE(toC.follow()); };
    // A is left in the same frame, so this action runs only once.
    screens.states["A"]->actions["update"] = [&] { graph.transitionTo("B"); };
    harness.stepFrames(1);
    // Both transitions are completed between the update and late phases. That is why C gets "C
    // late" in this frame without an update of its own, and B gets neither.
    EXPECT_EQ(screens.take(),
        (Events { "Home awake", "Home begin", "A awake", "A begin", "Home update", "A update", "A end",
            "B awake", "B begin", "B end", "C awake", "C begin", "Home late", "C late" }));
    EXPECT_EQ(graph.currentStateName(), "C");
}

TEST(StateGraph, RefusesUnknownTargetsAndEmptyLinks)
{
    support::EngineHarness harness;
    Screens screens;
    harness.stepFrames(1);
    EXPECT_FALSE(screens.graph->transitionTo("Nowhere"));
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "has no state named \"Nowhere\""));
    // A default-made link has no graph and no target; following it returns false and logs a
    // warning.
    EXPECT_FALSE(StateLink {}.follow());
    EXPECT_TRUE(harness.log().contains(LogLevel::Warning, "A state link that leads nowhere was followed"));
    // A second state of the same name is refused with an error, and the running A is not
    // disturbed.
    screens.graph->addState("A");
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "already has a state named \"A\""));
    EXPECT_EQ(screens.graph->currentStateName(), "A");
}

TEST(StateGraph, BeforeItStartsAFollowChoosesTheFirstState)
{
    support::EngineHarness harness;
    Screens screens;
    // Before the start, following a link replaces the first state "A" with "C" and reports
    // success. No hook runs until the first frame.
    EXPECT_TRUE(screens.graph->link("C").follow());
    EXPECT_TRUE(screens.take().empty());
    harness.stepFrames(1);
    EXPECT_EQ(screens.graph->currentStateName(), "C");
    // A is never current in this test, so fixed steps counted later come from the ordinary
    // callbacks. None has arrived after one frame.
    EXPECT_EQ(screens.states["A"]->fixedSteps, 0);
    harness.stepFrames(5);
    EXPECT_GT(screens.states["A"]->fixedSteps, 0)
        << "states get the ordinary callbacks whether current or not";
}

TEST(StateGraph, TheResidentCanBeTheTargetWithoutASecondBegin)
{
    support::EngineHarness harness;
    Screens screens;
    harness.stepFrames(1);
    screens.take();
    // Home has been running since the start, so making it current ends A but logs no "Home begin".
    EXPECT_TRUE(screens.graph->transitionTo("Home"));
    EXPECT_EQ(screens.graph->currentStateName(), "Home");
    harness.stepFrames(1);
    EXPECT_TRUE(screens.graph->transitionTo("B"));
    // While Home is both resident and current it gets each frame hook once, not twice. Moving on
    // to B logs no "Home end", because the resident goes on running.
    EXPECT_EQ(screens.take(), (Events { "A end", "Home update", "Home late", "B awake", "B begin" }));
}
