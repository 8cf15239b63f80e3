/*
 * Boots StartScene in a headless engine and checks what it leaves behind: preferences, the static
 * fields of GameParameter, the two labels and the scene that is active afterwards. loadBoot
 * registers and loads the scene, then the test steps frames, since the results are read after
 * stepping and not straight after loading. GameParameter and GoogleForceUpdate::ready are static
 * and outlive an engine, so the tests set them before booting and put back what they changed where
 * it matters to others. Time comes from the harness, which lets the loading and label tests
 * compare exact moments.
 */
#include "Game/Scripts/StartScene.h"

#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/GameParameter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// A boot scene of StartScene and its two labels, and an empty "GameScene" to go to. The update
// gate is driven by the test, so no GoogleForceUpdate runs.
StartScene* loadBoot(support::EngineHarness& harness)
{
    // The builders run when their scene is loaded. The labels are therefore in place before the
    // caller steps the first frame, and the scene must be registered again after a restart, which
    // loadBoot does on its second call.
    auto& registry = harness.engine().sceneRegistry();
    registry.add("Boot", [] {
        auto& boot = *platform::GameObject::create("StartScene");
        auto& start = boot.addComponent<StartScene>();
        start.loading = platform::GameObject::create("Loading")->addComponent<platform::Text>();
        start.loading->setText("Loading");
        start.txtVer = platform::GameObject::create("Version")->addComponent<platform::Text>();
    });
    registry.add("GameScene", [] { platform::GameObject::create("GameRoot"); });
    platform::Scenes::load("Boot");
    // The search works right after load, so the boot objects exist before a frame has been
    // stepped. The pointer belongs to the scene and is of no use once GameScene has replaced it.
    return platform::Component::findObjectOfType<StartScene>();
}

// Closes the update gate on entry and again on exit. The flag is static, so a test that opened it
// would otherwise let the next boot go straight through. The destructor also covers a test that
// ends early on a failed assertion.
struct Gates {
    Gates() { GoogleForceUpdate::ready = false; }
    ~Gates() { GoogleForceUpdate::ready = false; }
};

} // namespace

TEST(StartScene, WritesDefaultsOnFirstLaunchAndKeepsSelectionsLater)
{
    Gates gates;
    support::EngineHarness harness;
    // A value other than 55, so that the check below proves the boot wrote the song id.
    GameParameter::songId = 7;
    loadBoot(harness);
    harness.stepFrames(1);
    using platform::Preferences;
    // Reading with a fallback of 0 makes an unwritten key fail. The skin keys end in the default
    // ids, which is why the effect key carries -1, matching EFFECT_ID below.
    for (char const* key : { "55", "56", "char_0", "note_0", "effect_-1" }) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Preferences::getInt(key, 0), 1);
    }
    EXPECT_EQ(GameParameter::CHAR_ID, 0);
    EXPECT_EQ(GameParameter::NOTE_ID, 0);
    EXPECT_EQ(GameParameter::EFFECT_ID, -1);
    EXPECT_EQ(GameParameter::unlockedCharSkin, 1);
    EXPECT_EQ(GameParameter::unlockedNoteSkin, 1);
    EXPECT_EQ(GameParameter::unlockedEffectSkin, 1);
    EXPECT_EQ(GameParameter::songId, 55);
    EXPECT_EQ(platform::Component::findObjectOfType<StartScene>()->txtVer->text(),
        platform::Services::deviceInfo().applicationVersion());

    // The player chose and unlocked things, then came back.
    Preferences::setInt("CHAR_ID", 5);
    Preferences::setInt("NOTE_ID", 3);
    Preferences::setInt("EFFECT_ID", 2);
    Preferences::setInt("unlockedChar", 6);
    Preferences::setInt("unlockedNote", 4);
    Preferences::setInt("unlockedEffect", 3);
    // The song is set in memory to show that, unlike the three skin ids, it is not carried over:
    // the second boot brings it back from 12 to 55.
    GameParameter::songId = 12;
    // Preferences outlive the restart while the scene does not, so the boot has to be loaded anew.
    // Stored values must now win over the first-launch defaults.
    harness.restart();
    loadBoot(harness);
    harness.stepFrames(1);
    EXPECT_EQ(GameParameter::CHAR_ID, 5);
    EXPECT_EQ(GameParameter::NOTE_ID, 3);
    EXPECT_EQ(GameParameter::EFFECT_ID, 2);
    EXPECT_EQ(GameParameter::unlockedCharSkin, 6);
    EXPECT_EQ(GameParameter::unlockedNoteSkin, 4);
    EXPECT_EQ(GameParameter::unlockedEffectSkin, 3);
    EXPECT_EQ(GameParameter::songId, 55);
    EXPECT_EQ(Preferences::getInt("55", 0), 1);
    // Puts the static skin ids back to their defaults, because tests run later in the same process
    // would otherwise see 5, 3 and 2.
    GameParameter::CHAR_ID = GameParameter::NOTE_ID = 0;
    GameParameter::EFFECT_ID = -1;
}

TEST(StartScene, LoadsGameSceneOnceBothGatesAreOpenInEitherOrder)
{
    struct Case {
        char const* name;
        double analyticsSeconds;
        // The result the scripted dependency check reports after analyticsSeconds. The test itself
        // opens the other gate at updateGateSeconds.
        platform::DependencyStatus outcome;
        double updateGateSeconds;
    };
    // The expected opening times are 2.0, 2.0 and 1.0 s, the later gate of each pair.
    Case const cases[] = {
        { "update gate first", 2.0, platform::DependencyStatus::Available, 0.5 },
        { "analytics first", 0.5, platform::DependencyStatus::Available, 2.0 },
        { "a failed check opens its gate too", 1.0, platform::DependencyStatus::UnavailableMissing, 0.2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Gates gates;
        // A new engine for each case, since the times below are compared with a clock that must
        // start near zero.
        support::EngineHarness harness;
        // Scripted before the boot is loaded, so that the check started by the boot finds its
        // outcome and delay.
        platform::Services::analytics().script() = { c.outcome, c.analyticsSeconds };
        loadBoot(harness);
        double const opensAt = std::max(c.analyticsSeconds, c.updateGateSeconds);
        double loadedAt = -1;
        // The limit of 5 s ends the loop if the scene is not reached. loadedAt then stays at -1
        // and the lower bound below fails instead of the test hanging.
        while (loadedAt < 0 && platform::Time::unscaledTime() < 5) {
            // Opened before the step, so the boot can see the gate in that same frame.
            if (platform::Time::unscaledTime() >= c.updateGateSeconds)
                GoogleForceUpdate::ready = true;
            harness.stepFrames(1);
            // The check's continuation runs on a worker: let it finish before the next frame looks.
            platform::Services::analytics().joinWorkers();
            if (platform::Scenes::activeSceneName() == "GameScene")
                loadedAt = platform::Time::unscaledTime();
        }
        EXPECT_GE(loadedAt, opensAt);
        // A tenth of a second leaves room for the few frames between the gates opening and the new
        // scene being active.
        EXPECT_LE(loadedAt, opensAt + 0.1);
        EXPECT_TRUE(platform::Services::analytics().isCollectionEnabled());
    }
}

TEST(StartScene, LoadingLabelCyclesEveryPointEightSecondsOfFixedTime)
{
    Gates gates; // Closed: the boot stays.
    support::EngineHarness harness;
    auto* start = loadBoot(harness);
    std::vector<std::pair<std::string, double>> changes;
    std::string last = "Loading";
    // Four seconds are enough for the four changes: at up to 0.82 s apart, the last comes by about
    // 3.3 s.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        harness.stepFrames(1);
        std::string const now = start->loading->text();
        if (now != last)
            changes.emplace_back(now, platform::Time::time());
        last = now;
    }
    std::vector<std::string> const expected { "Loading.", "Loading..", "Loading...", "Loading" };
    // Asserted, because the loop below indexes both lists together.
    ASSERT_EQ(changes.size(), expected.size());
    double previous = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].first, expected[i]);
        // 0.8 s of 0.02 s steps (single-precision sums may need one step more), seen by frame.
        EXPECT_GE(changes[i].second - previous, 0.8 - 1.0 / 60 - 1e-6);
        EXPECT_LE(changes[i].second - previous, 0.82 + 1.0 / 60 + 1e-6);
        previous = changes[i].second;
    }

    // Fixed steps stand still at time scale 0, and so does the label.
    harness.time().setTimeScale(0);
    std::string const frozen = start->loading->text();
    // Three seconds would bring at least three changes if the label ran on unscaled time.
    harness.stepSeconds(3);
    EXPECT_EQ(start->loading->text(), frozen);
    EXPECT_EQ(platform::Scenes::activeSceneName(), "Boot");
}
