// Scene loads: what survives, the asynchronous load's flag, and routines ending with the old scene.
#include "platform/core/ComponentOf.h"
#include "platform/core/Scenes.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Routine;

// One log for all markers, so the order of events across objects and scenes can be compared as a
// single list. It outlives each test, which is why SetUp clears it.
std::vector<std::string> g_calls;

// Writes its life-cycle calls to g_calls with its label in front. The label is set in the
// constructor, so it is already there when onWake uses it.
class Marker final : public platform::ComponentOf<Marker> {
public:
    explicit Marker(std::string name = "marker")
        : label(std::move(name))
    {
    }
    std::string label;
    bool loadSeenDone { false };

    // The "resumed" entry appears only if the host outlives the load. A routine whose host goes
    // with the old scene is dropped at the co_await and leaves no entry.
    Routine waitForLoad(platform::AsyncOperation operation)
    {
        co_await operation;
        loadSeenDone = true;
        g_calls.push_back(label + ":resumed");
    }

    // The entry after load() proves that the call returned with the host still alive. When the
    // load then destroys the host, the routine is dropped at its wait and "resumed" is never
    // written.
    Routine loadThenGoOn(std::string scene)
    {
        platform::Scenes::load(scene);
        g_calls.push_back(label + ":step went on");
        co_await platform::NextFrame {};
        g_calls.push_back(label + ":resumed");
    }

protected:
    void onWake() override { g_calls.push_back(label + ":wake"); }
    void onDisabled() override { g_calls.push_back(label + ":disable"); }
    void onDestroying() override { g_calls.push_back(label + ":destroying"); }
};

// Registers two small scenes on a fresh engine for each test. The harness is a member, so it
// exists before SetUp runs and is still there throughout the test body.
class SceneLoadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        auto& scenes = harness.engine().sceneRegistry();
        // The order of adding gives the build index: "Boot" is 0 and "GameScene" is 1. The lambdas
        // run at each load and not here, so no marker wakes during SetUp.
        scenes.add("Boot", [] { GameObject::create("boot")->addComponent<Marker>("boot"); });
        scenes.add("GameScene", [] { GameObject::create("game")->addComponent<Marker>("game"); });
    }
    support::EngineHarness harness;
};

} // namespace

// Outside a frame, load() has done its work by the time it returns, so the results are checked
// without stepping.
TEST_F(SceneLoadFixture, LoadByNameOrIndexReplacesTheSceneAndKeepsSurvivors)
{
    platform::Scenes::load(0);
    auto keeper = GameObject::create("keeper");
    auto keptChild = GameObject::create("kept child");
    // Only the parent is marked as lasting; the child must survive through its place under the
    // keeper.
    keptChild->transform().setParent(&keeper->transform());
    platform::Component::dontDestroyOnLoad(*keeper);
    // This object is never passed to dontDestroyOnLoad: its hide flags alone must keep it through
    // the load.
    auto hidden = GameObject::create("hidden", platform::HideFlags::HideAndDontSave);
    auto plain = GameObject::create("plain");
    g_calls.clear();

    platform::Scenes::load("GameScene");
    EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    EXPECT_EQ(platform::Scenes::activeSceneIndex(), 1);
    EXPECT_TRUE(keeper.alive());
    EXPECT_TRUE(keptChild.alive());
    EXPECT_TRUE(hidden.alive());
    EXPECT_FALSE(plain.alive());
    // The old scene is disabled and destroyed before the new scene's builder wakes its marker.
    // Code in onWake can therefore rely on the old scene's objects having been told to go.
    EXPECT_EQ(g_calls, (std::vector<std::string> { "boot:disable", "boot:destroying", "game:wake" }));
}

// Covers a name that was not added and an index past the two registered scenes. Each logs one
// error, hence 2, and the active scene stays.
TEST_F(SceneLoadFixture, UnknownSceneIsLoggedAndChangesNothing)
{
    platform::Scenes::load("Boot");
    platform::Scenes::load("Nowhere");
    platform::Scenes::load(7);
    EXPECT_EQ(platform::Scenes::activeSceneName(), "Boot");
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 2u);
}

TEST_F(SceneLoadFixture, LoadRequestedDuringAFrameHappensAtItsEnd)
{
    platform::Scenes::load("Boot");
    // The check on the active scene makes the hook ask for the load once; without it, each later
    // frame would request GameScene again.
    harness.engine().addHook(platform::Engine::Hook::Frame, [] {
        if (platform::Scenes::activeSceneName() == "Boot")
            platform::Scenes::load("GameScene");
    });
    harness.stepFrames(1);
    EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    EXPECT_EQ(platform::Component::findObjectOfType<Marker>()->label, "game");
}

// Both routines wait on copies of the same operation, and what differs is the host: the boot
// marker goes with its scene, the watcher is carried over.
TEST_F(SceneLoadFixture, AsyncLoadSetsItsFlagAndTheWaitingRoutineEndsWithTheBootScene)
{
    platform::Scenes::load("Boot");
    // This pointer is good only until GameScene replaces Boot, so it is not used after the first
    // stepped frame.
    auto* boot = platform::Component::findObjectOfType<Marker>();
    auto survivor = GameObject::create("survivor");
    platform::Component::dontDestroyOnLoad(*survivor);
    auto& watcher = survivor->addComponent<Marker>("watcher");

    auto operation = platform::Scenes::loadAsync("GameScene");
    boot->startRoutine(boot->waitForLoad(operation));
    watcher.startRoutine(watcher.waitForLoad(operation));
    EXPECT_FALSE(operation.isDone());
    EXPECT_EQ(operation.progress(), 0.0f);
    // Drops the wake entries of boot and watcher, so the list compared below holds only what the
    // load causes.
    g_calls.clear();

    harness.stepFrames(1);
    EXPECT_TRUE(operation.isDone());
    EXPECT_EQ(operation.progress(), 1.0f);
    EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    harness.stepFrames(1);
    EXPECT_EQ(g_calls,
        (std::vector<std::string> { "boot:disable", "boot:destroying", "game:wake", "watcher:resumed" }))
        << "the boot scene's routine was dropped, the survivor's resumed";
}

TEST_F(SceneLoadFixture, LoadFromARoutinesFirstStepBetweenFramesWaitsForTheNextFrame)
{
    platform::Scenes::load("Boot");
    auto* boot = platform::Component::findObjectOfType<Marker>();
    g_calls.clear();

    // The first step runs inside startRoutine, outside any frame; loading at once would destroy
    // the host under its own running step.
    boot->startRoutine(boot->loadThenGoOn("GameScene"));
    EXPECT_EQ(platform::Scenes::activeSceneName(), "Boot");
    EXPECT_EQ(g_calls, (std::vector<std::string> { "boot:step went on" }));

    // The load destroys the host while its routine waits for the next frame, so "boot:resumed"
    // must be missing from the list even after the second frame.
    harness.stepFrames(2);
    EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    EXPECT_EQ(g_calls,
        (std::vector<std::string> { "boot:step went on", "boot:disable", "boot:destroying", "game:wake" }));
}
