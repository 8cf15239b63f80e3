// HomeFixture.h: a home screen on a small screen graph, with silent clips for its songs, stepped by tests.
#pragma once

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "platform/core/Preferences.h"
#include "platform/core/SignalHub.h"
#include "platform/core/Time.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/1QueltaSDK/SdkHarness.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hometest {

// One chart note as a test writes it.
struct ChartNote {
    // In milliseconds on the chart clock, not in seconds like the audio position; 500 is due half
    // a second in when the offset is 0.
    float time;
    // Counted from 0; when the note is sung, the character's "direct" becomes lane + 1, so lane 2
    // shows as 3 and 0 stays free for idle.
    int lane;
    float length;
    bool player;
};

// A chart with one player section and one opponent section.
inline std::string chartOf(std::vector<ChartNote> const& notes)
{
    // Notes are split by side, so their written order survives within a side but not between the
    // two; tests that mix sides or times rely on the home screen sorting by time when it wakes.
    nlohmann::json player = nlohmann::json::array();
    nlohmann::json opponent = nlohmann::json::array();
    for (auto const& note : notes)
        (note.player ? player : opponent).push_back({ note.time, note.lane, note.length });
    nlohmann::json chart;
    // The side is a flag on the section, not on the note. Both sections are written even when
    // empty, so chartOf({}) is still a well-formed chart that yields no notes.
    chart["song"]["notes"] = { { { "mustHitSection", true }, { "sectionNotes", player } },
        { { "mustHitSection", false }, { "sectionNotes", opponent } } };
    return chart.dump();
}

inline std::string songName(int id)
{
    return "Song " + std::to_string(id);
}

// The level logs the session traced, as (level, difficulty) pairs in order.
using LevelLogs = std::vector<std::pair<int, std::string>>;

// Use it in this order: construct, fill the inputs, call start() once, then drive the home screen
// and step the engine. The pointers are null before start(). Charts, offset and unlocked are read
// there, so changing them later has no effect.
class HomeFixture {
public:
    static constexpr int songCount = 57;

    // Set before start().
    std::map<int, std::string> charts; // Song id to chart text; an empty chart otherwise.
    std::map<int, float> clipSeconds; // Song id to clip length; 30 s otherwise.
    std::set<int> missingClips;
    // Ids not listed here get no preference at all, which is how a locked song looks.
    std::set<int> unlocked { 55, 56 };
    // Milliseconds, given to all songs alike: the chart clock reads position * 1000 + offset, so 8
    // s with 300 gives 8300.
    float offset { 0 };
    // Makes the behaviour of "TestCharState" on the graph's object; a state without hooks when unset.
    std::function<platform::StateBehaviour*(platform::GameObject& graphObject)> makePractice;

    sdktest::SdkHarness sdk;
    platform::StateGraph* graph { nullptr };
    MusicPlayerState* home { nullptr };
    platform::AudioSource* source { nullptr };
    platform::Slider* slider { nullptr };
    platform::Button* play { nullptr };
    platform::Button* pause { nullptr };
    platform::Button* tabs[3] {};
    platform::GameObject* buttonGroup { nullptr };
    platform::Text* songLabel { nullptr };
    platform::Text* albumLabel { nullptr };
    platform::Transform* toggles[3] {};
    platform::Text* toggleLabels[3] {};
    platform::Animator* player { nullptr };
    platform::Animator* enemy { nullptr };
    std::vector<EffectMediator*> effects;
    std::vector<std::pair<int, bool>> songSignals;
    // Runs parallel to songSignals: entry i is the global song id as it stood while signal i was
    // being handled, which shows whether the signal went out before or after the switch.
    std::vector<int> songIdAtSignal;

    HomeFixture()
    {
        // These are statics that survive from test to test, so each fixture puts them back to a
        // known start; EFFECT_ID -1 stands for no effect.
        GameParameter::songId = 55;
        GameParameter::suffle = GameParameter::loopOne = GameParameter::loopAlbum = false;
        GameParameter::EFFECT_ID = -1;
    }
    // The hook is set through a static call, so it is emptied here to keep the next test's
    // advertisements from reaching this test's home screen.
    ~HomeFixture() { QueltaSDK::Advertising::IronSourceManager::SetPauseMusicHook({}); }

    support::EngineHarness& engine() { return sdk.engine(); }

    // Builds the scene and runs the graph's first frame, in which the home screen wakes.
    void start()
    {
        // The preference key is the bare id, such as "55". The unlocks are stored before the home
        // screen exists, so its first frame can already see them.
        for (int id : unlocked)
            platform::Preferences::setInt(std::to_string(id), 1);
        // The lambda holds this and consults the maps when a clip is requested, so it is usable
        // only while the fixture lives. A path that matches no song and a song listed as missing
        // both give null.
        engine().engine().resources().registerProvider<platform::AudioClip>(
            [this](std::string const& path) -> std::shared_ptr<platform::AudioClip> {
                for (int id = 0; id < songCount; ++id) {
                    if (path != "Music/" + songName(id))
                        continue;
                    if (missingClips.contains(id))
                        return nullptr;
                    auto found = clipSeconds.find(id);
                    return platform::AudioClip::silence(
                        path, found == clipSeconds.end() ? 30 : found->second, 1000);
                }
                return nullptr;
            });

        auto root = platform::GameObject::create("Game");
        graph = &root->addComponent<platform::StateGraph>();
        home = &root->addComponent<MusicPlayerState>();
        graph->addState("Home", home);
        graph->addState("TestCharState", makePractice ? makePractice(*root) : nullptr);
        for (char const* name : { "SelectSongState", "SelectSkinState", "PlayState" })
            graph->addState(name);
        graph->setResidentState("Home");
        graph->setFirstState("TestCharState");
        home->testCharState = graph->link("TestCharState", "Home");
        home->selectSongState = graph->link("SelectSongState", "Home");
        home->selectSkinState = graph->link("SelectSkinState", "Home");
        home->playState = graph->link("PlayState", "Home");

        source = &child<platform::AudioSource>(*root, "MusicPlayer");
        slider = &child<platform::Slider>(*root, "sldTime");
        play = &child<platform::Button>(*root, "btnPlayMusic");
        pause = &child<platform::Button>(*root, "btnPauseMusic");
        char const* tabNames[] { "btnTestChar", "btnSelectSong", "btnSelectSkin" };
        for (int i = 0; i < 3; ++i)
            tabs[i] = &child<platform::Button>(*root, tabNames[i]);
        buttonGroup = &child<platform::Transform>(*root, "buttonGroup").gameObject();
        songLabel = &child<platform::Text>(*root, "txtSongName");
        albumLabel = &child<platform::Text>(*root, "txtAlbumName");
        char const* toggleNames[] { "tglSuffle", "tglLoopOne", "tglLoopAlbum" };
        for (int i = 0; i < 3; ++i) {
            toggles[i] = &child<platform::Transform>(*root, toggleNames[i]);
            child<platform::Transform>(toggles[i]->gameObject(), "Background");
            toggleLabels[i] = &child<platform::Text>(toggles[i]->gameObject(), "Label");
        }
        player = &child<platform::Animator>(*root, "Player");
        enemy = &child<platform::Animator>(*root, "Enemy");
        for (int i = 0; i < 8; ++i)
            effects.push_back(&child<EffectMediator>(*root, "Effect" + std::to_string(i)));

        // The references have to be in place before the frame at the end of start(), because the
        // home screen wakes in it.
        home->musicPlayer = *source;
        home->sldTime = *slider;
        home->btnPlayMusic = *play;
        home->btnPauseMusic = *pause;
        home->btnTestChar = *tabs[0];
        home->btnSelectSong = *tabs[1];
        home->btnSelectSkin = *tabs[2];
        home->buttonGroup = *buttonGroup;
        home->txtSongName = *songLabel;
        home->txtAlbumName = *albumLabel;
        home->tglSuffle = *toggles[0];
        home->tglLoopOne = *toggles[1];
        home->tglLoopAlbum = *toggles[2];
        home->charPlayerAnim = *player;
        home->charEnemyAnim = *enemy;
        for (auto* effect : effects)
            home->listEffect.emplace_back(*effect);
        for (int id = 0; id < songCount; ++id) {
            SongData song;
            song.name = songName(id);
            auto found = charts.find(id);
            song.data = found == charts.end() ? chartOf({}) : found->second;
            song.album = albumOf(id);
            // The remainder keeps the id inside the 36 enemy characters: song 40 gets 4.
            song.charId = id % 36;
            song.offset = offset;
            home->songDatas.push_back(std::move(song));
        }

        platform::SignalHub::get<OnChangeSongSignals>().addListener(*this, &HomeFixture::recordSignal);
        engine().stepFrames(1);
    }

    // Frames run on; the chart clock stands still (scaled delta 0) while the music plays on.
    void freezeChartClock() { platform::Time::setTimeScale(0); }

    // Puts the playing source 0.3 s before its end and lets the song-end rule run.
    void endSong()
    {
        // Needs a loaded clip, so PlayMusic() comes first. For a 30 s clip the position becomes
        // 29.7 s, inside the last half second in which a playing song is ended at a fixed step.
        source->setTime(source->clip()->length() - 0.3f);
        engine().stepFrames(2);
    }

    LevelLogs levelLogs()
    {
        // Rebuilt from the whole log on each call, so the pairs add up over the test, including
        // those of earlier songs.
        LevelLogs logs;
        for (auto const& log : sdktest::traced(sdk.log(), "Hublo.CSLevelLog"))
            logs.emplace_back(log["level"].get<int>(), log["difficulty"].get<std::string>());
        return logs;
    }

    static int albumOf(int id)
    {
        for (std::size_t album = 0; album < GameParameter::listSongAlbum.size(); ++album) {
            auto const& ids = GameParameter::listSongAlbum[album];
            // Comparing just the ends is enough because albums are non-empty consecutive runs;
            // song 9, for example, falls in album 2. An id outside all runs falls through to album
            // 0.
            if (id >= ids.front() && id <= ids.back())
                return static_cast<int>(album);
        }
        return 0;
    }

private:
    template <class T> static T& child(platform::GameObject& parent, std::string name)
    {
        auto object = platform::GameObject::create(std::move(name));
        object->transform().setParent(&parent.transform());
        if constexpr (std::is_same_v<T, platform::Transform>)
            return object->transform();
        else
            return object->template addComponent<T>();
    }

    void recordSignal(int newIndex, bool changePos)
    {
        songSignals.emplace_back(newIndex, changePos);
        songIdAtSignal.push_back(GameParameter::songId);
    }
};

} // namespace hometest
