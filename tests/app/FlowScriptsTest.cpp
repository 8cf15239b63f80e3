// The screens' flows as `rhythm run` replays them: the scripts in scripts/flows, from the boot scene
// on, with the simulated mediation on the runner's default policy or another.
#include "app/ActionScript.h"

#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "content/ContentSetup.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scenes.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/services/Services.h"
#include "tests/1QueltaSDK/SdkHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string scriptText(std::string const& name)
{
    std::ifstream file(std::string(RHYTHM_SOURCE_DIR) + "/scripts/flows/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Boots the game as the runner does and replays the script to its end.
void replay(sdktest::SdkHarness& sdk, std::string const& name, std::string const& policy = "default")
{
    // This flag is static and outlives a single replay, so each one starts by clearing it.
    GoogleForceUpdate::ready = false;
    // An unknown policy name gives an empty result and ends the replay here. An assertion leaves
    // only this helper, so the calling test still runs its own checks.
    auto chosen = platform::AdPolicy::named(policy);
    ASSERT_TRUE(chosen);
    // The policy is in place before the boot scene loads, so it covers the run from its first
    // frame.
    platform::Services::adMediation().setPolicy(*chosen);
    auto parsed = app::ActionScript::parse(scriptText(name));
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    auto script = std::move(parsed.value());
    auto& engine = sdk.engine();
    content::ContentSetup::configure(engine.engine());
    platform::Scenes::load(0);
    // step() returns true once the script is done, and the loop then ends without running another
    // frame. The cap is 3600 frames, a minute at 60 frames a second.
    for (int frame = 0; frame < 60 * 60 && !script.step(engine.engine()); ++frame) {
        engine.stepFrames(1);
        // Waits for the analytics threads after each frame, so that what they do does not depend
        // on thread timing.
        platform::Services::analytics().joinWorkers();
    }
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.failures(), 0);
}

} // namespace

// Replays one script under four ad policies; the script itself must finish without failures in
// each, whether or not the skins are unlocked.
TEST(FlowScripts, UnlockSkinsByRewardedVideos)
{
    struct Case {
        char const* policy;
        bool unlocked;
    };
    constexpr Case cases[] = { { "default", true }, { "interstitial only", true },
        { "closed before reward", false }, { "none", false } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.policy);
        // A new harness for each case: the last two expect zeros after the first two have stored
        // unlocks, so nothing may carry over.
        sdktest::SdkHarness sdk;
        replay(sdk, "unlock-skins.txt", c.policy);
        EXPECT_EQ(platform::Preferences::getInt("char_5"), c.unlocked ? 1 : 0);
        EXPECT_EQ(platform::Preferences::getInt("note_14"), c.unlocked ? 1 : 0);
        EXPECT_EQ(platform::Preferences::getInt("effect_3"), c.unlocked ? 1 : 0);
        // The character is unlocked but not chosen, so its id stays 0 in every case, while the
        // note and the effect move to 14 and 3.
        EXPECT_EQ(GameParameter::CHAR_ID, 0);
        EXPECT_EQ(GameParameter::NOTE_ID, c.unlocked ? 14 : 0);
        // With no effect chosen the id is -1, unlike the character and note ids, which start from
        // 0.
        EXPECT_EQ(GameParameter::EFFECT_ID, c.unlocked ? 3 : -1);
        EXPECT_EQ(platform::Preferences::getInt("unlockedChar"), c.unlocked ? 2 : 0);
        EXPECT_EQ(platform::Preferences::getInt("unlockedEffect"), c.unlocked ? 2 : 0);
        auto const logs = sdktest::traced(sdk.log(), "Hublo.CSAdLog");
        std::vector<std::pair<std::string, int>> placements;
        // Each log entry is cut down to its placement and level, so one comparison checks the
        // values, their number and their order.
        for (auto const& log : logs)
            placements.emplace_back(log["adWhere"].get<std::string>(), log["level"].get<int>());
        // "closed before reward" belongs to the other branch: its three placements are logged
        // although nothing is unlocked. Only "none" leaves the log without them.
        if (std::string(c.policy) == "none")
            EXPECT_TRUE(placements.empty());
        else
            EXPECT_EQ(placements,
                (std::vector<std::pair<std::string, int>> {
                    { "unlock_char_5", 61 }, { "unlock_note_14", 103 }, { "unlock_effect_3", 107 } }));
    }
}

TEST(FlowScripts, SongListSelectsUnlocksAndPlays)
{
    sdktest::SdkHarness sdk;
    replay(sdk, "song-list.txt");
    // The song's number is itself the preference key, and 1 marks it as unlocked.
    EXPECT_EQ(platform::Preferences::getInt("47"), 1);
    EXPECT_EQ(GameParameter::songId, 47);
    auto* graph = platform::Component::findObjectOfType<platform::StateGraph>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->currentStateName(), "PlayState");
    auto const logs = sdktest::traced(sdk.log(), "Hublo.CSAdLog");
    // Exactly one entry is required before the first is read.
    ASSERT_EQ(logs.size(), 1u);
    // Song 56 was current when the unlock was asked for.
    EXPECT_EQ(logs[0]["level"], 56);
}

TEST(FlowScripts, LaneButtonPlaysTheChosenEffect)
{
    sdktest::SdkHarness sdk;
    replay(sdk, "lane-effect.txt");
    // Asserted because the same number, 3, is used below as an index into the effects.
    ASSERT_EQ(GameParameter::EFFECT_ID, 3);
    auto& home = *MusicPlayerState::instance;
    auto* down = home.listEffect[3]->listEffect[1]->getComponent<platform::Animator>();
    auto* left = home.listEffect[3]->listEffect[0]->getComponent<platform::Animator>();
    EXPECT_EQ(down->currentStateName(), "anim");
    // The lane that was not pressed serves as the control: without it, an effect started on all
    // lanes would pass too.
    EXPECT_NE(left->currentStateName(), "anim");
}
