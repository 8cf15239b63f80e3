#include "Umbo/StateBehaviour/UIState.h"

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graph/StateGraph.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/1QueltaSDK/SdkHarness.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// Two screens on one graph: "First" is current from the start, "Second" is reached by link.
struct Screens {
    platform::StateGraph* graph { nullptr };
    UIState* first { nullptr };
    UIState* second { nullptr };
    platform::GameObject* firstRoot { nullptr };
    platform::GameObject* secondRoot { nullptr };

    // Pass false to build the roots without a CanvasGroup. The alpha helper must not be used then,
    // since it dereferences the group without a check.
    explicit Screens(bool withCanvasGroups = true)
    {
        auto& machine = *platform::GameObject::create("Graph");
        graph = &machine.addComponent<platform::StateGraph>();
        first = &addScreen("First", firstRoot, withCanvasGroups);
        second = &addScreen("Second", secondRoot, withCanvasGroups);
        graph->setFirstState("First");
    }

    // The root comes in by reference, so the call also fills in firstRoot or secondRoot.
    UIState& addScreen(char const* name, platform::GameObject*& root, bool withCanvasGroup)
    {
        root = platform::GameObject::create(std::string(name) + "Root").get();
        // Starts hidden, so that an active root later proves that its state has shown it.
        root->setActive(false);
        if (withCanvasGroup)
            root->addComponent<platform::CanvasGroup>();
        // The state sits on the graph's object and not on the root, so hiding the root does not
        // deactivate the component that runs the fade.
        auto& state = graph->gameObject().addComponent<UIState>();
        state.m_uiRoot = *root;
        graph->addState(name, &state);
        return state;
    }

    float alpha(platform::GameObject& root) { return root.getComponent<platform::CanvasGroup>()->alpha(); }
};

// Minutes of real time pass in few frames.
support::EngineHarness::Options slowFrames()
{
    support::EngineHarness::Options options;
    options.targetFrameRate = 10;
    return options;
}

int interstitialRequests()
{
    return platform::Services::adMediation().calls().count("isInterstitialReady");
}

} // namespace

TEST(UIState, FadesInOverHalfASecondAndOutOverATenthThenHides)
{
    support::EngineHarness harness; // 60 frames per second.
    Screens screens;
    harness.stepSeconds(1);
    ASSERT_TRUE(screens.firstRoot->activeSelf());
    EXPECT_EQ(screens.alpha(*screens.firstRoot), 1);

    // The first step runs inside the entry, the next at the end of each frame.
    ASSERT_TRUE(screens.graph->transitionTo("Second"));
    EXPECT_TRUE(screens.secondRoot->activeSelf());
    // One frame of 1/60 s out of a fade of 0.5 s is 1/30. That makes 30 steps in all: the one in
    // the entry and 27 more give 28/30, still below 1, and the next two frames complete it.
    EXPECT_NEAR(screens.alpha(*screens.secondRoot), 1.0f / 30, 1e-4);
    harness.stepFrames(27);
    EXPECT_LT(screens.alpha(*screens.secondRoot), 1);
    harness.stepFrames(2);
    EXPECT_EQ(screens.alpha(*screens.secondRoot), 1);

    // The first screen went out within six frames of the switch.
    EXPECT_FALSE(screens.firstRoot->activeSelf());
    EXPECT_EQ(screens.alpha(*screens.firstRoot), 0);
    ASSERT_TRUE(screens.graph->transitionTo("First"));
    // 0.1 s is six frames at this rate, so something of the screen is left after four frames and
    // nothing after six. The root is switched off only when the alpha has reached 0.
    harness.stepFrames(4);
    EXPECT_TRUE(screens.secondRoot->activeSelf());
    EXPECT_GT(screens.alpha(*screens.secondRoot), 0);
    harness.stepFrames(2);
    EXPECT_EQ(screens.alpha(*screens.secondRoot), 0);
    EXPECT_FALSE(screens.secondRoot->activeSelf());
}

TEST(UIState, FadeStandsStillWhilePaused)
{
    support::EngineHarness harness;
    Screens screens;
    harness.stepFrames(3);
    float const reached = screens.alpha(*screens.firstRoot);
    harness.time().setTimeScale(0);
    // Four times the length of a whole fade, yet the alpha must not move, because the time scale
    // is 0.
    harness.stepSeconds(2);
    EXPECT_EQ(screens.alpha(*screens.firstRoot), reached);
    harness.time().setTimeScale(1);
    harness.stepSeconds(1);
    EXPECT_EQ(screens.alpha(*screens.firstRoot), 1);
}

TEST(UIState, ReenteringDuringTheFadeOutLeavesTheScreenShown)
{
    support::EngineHarness harness;
    Screens screens;
    harness.stepSeconds(1);
    ASSERT_TRUE(screens.graph->transitionTo("Second"));
    // Stops inside the six-frame fade-out, with First partly faded and its root not yet hidden.
    harness.stepFrames(2);
    ASSERT_TRUE(screens.graph->transitionTo("First"));
    // Long enough for an abandoned fade-out to reach its end. If entering again did not cancel it,
    // it would hide the root that has just been shown.
    harness.stepSeconds(1);
    EXPECT_TRUE(screens.firstRoot->activeSelf());
    EXPECT_EQ(screens.alpha(*screens.firstRoot), 1);
    // And the other way round: the interrupted fade-in no longer writes over the exit.
    EXPECT_FALSE(screens.secondRoot->activeSelf());
    EXPECT_EQ(screens.alpha(*screens.secondRoot), 0);
}

TEST(UIState, NextStateButtonFollowsItsLink)
{
    support::EngineHarness harness;
    Screens screens;
    auto& button = harness.spawn<platform::Button>();
    // Wired before the first frame, because the click listener is added when the state is entered.
    screens.first->m_nextStateBtn = button;
    screens.first->m_nextState = screens.graph->link("Second", "First");
    harness.stepFrames(1);
    EXPECT_EQ(button.onClick().listenerCount(), 1u);
    button.click();
    EXPECT_EQ(screens.graph->currentStateName(), "Second");
    // Second has no button: nothing was bound for it.
    EXPECT_EQ(button.onClick().listenerCount(), 1u);
}

TEST(UIState, FadeWithoutCanvasGroupIsLoggedAndKeepsTheRoot)
{
    support::EngineHarness harness;
    Screens screens(false);
    harness.stepFrames(1);
    EXPECT_TRUE(screens.firstRoot->activeSelf());
    ASSERT_TRUE(screens.graph->transitionTo("Second"));
    harness.stepSeconds(0.5);
    EXPECT_TRUE(screens.firstRoot->activeSelf());
    // A fade without a group logs an error and does not throw. First is asked to fade in and out
    // and Second to fade in, and since First's fade-out never completes, its root is not hidden.
    EXPECT_GE(harness.log().count(platform::LogLevel::Error), 2u);
}

TEST(UIState, TimedInterstitialIsDueEvery180SecondsOfRealTime)
{
    struct Entry {
        double atSeconds; // Real time since start-up.
        bool paused; // The time scale is 0 on the way there.
        int requestsAfter;
    };
    // The first request falls at 200, the first check past 180, and the next is due 180 s after
    // that request, at 380. Counting from the old due time would give 360 and already fire at
    // 379.9. The way to 379.9 is paused, which shows that the interval runs in real time.
    Entry const entries[] = {
        { 10, false, 0 },
        { 179.5, false, 0 },
        { 200, false, 1 },
        { 379.9, true, 1 },
        { 380.1, false, 2 },
        { 400, false, 2 },
    };
    support::EngineHarness harness(slowFrames());
    UIState::showAdsNextTime = 180;
    auto& screen = harness.spawn<UIState>();
    for (auto const& entry : entries) {
        SCOPED_TRACE(entry.atSeconds);
        harness.time().setTimeScale(entry.paused ? 0 : 1);
        // The entries hold absolute times, so only the difference to the current time is stepped.
        harness.stepSeconds(entry.atSeconds - platform::Time::realtimeSinceStartup());
        screen.ShowInterstitial();
        EXPECT_EQ(interstitialRequests(), entry.requestsAfter);
    }
    harness.time().setTimeScale(1);
}

TEST(UIState, EntryAtExactlyTheDueTimeRequestsAndPausesTheHomeMusicFirst)
{
    sdktest::resetSdkState();
    support::EngineHarness harness(slowFrames());
    using QueltaSDK::Advertising::IronSourceManager;
    std::vector<std::string> order;
    auto& mediation = platform::Services::adMediation();
    harness.stepSeconds(20);
    mediation.loadInterstitial();
    harness.stepSeconds(10);
    ASSERT_TRUE(mediation.isInterstitialReady());

    // No home screen: the pause is skipped and the advertisement shows all the same, logged with
    // the timed placement and its level.
    auto& screen = harness.spawn<UIState>();
    int const shownBefore = mediation.calls().count("showInterstitial");
    UIState::showAdsNextTime = static_cast<float>(platform::Time::realtimeSinceStartup());
    screen.ShowInterstitial();
    EXPECT_EQ(mediation.calls().count("showInterstitial"), shownBefore + 1);
    auto const shows = sdktest::traced(harness.log(), "Hublo.CSAdLog");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["type"], "Interstitial");
    EXPECT_EQ(shows[0]["adWhere"], "time_180s");
    EXPECT_EQ(shows[0]["level"], 113);

    harness.stepSeconds(200);
    mediation.loadInterstitial();
    harness.stepSeconds(10);
    IronSourceManager::SetPauseMusicHook(
        [&] { order.push_back(mediation.isShowingAd() ? "pause after show" : "pause"); });
    screen.ShowInterstitial();
    IronSourceManager::SetPauseMusicHook({});
    EXPECT_EQ(order, std::vector<std::string> { "pause" });
    EXPECT_EQ(mediation.calls().count("showInterstitial"), shownBefore + 2);
    sdktest::resetSdkState();
}
