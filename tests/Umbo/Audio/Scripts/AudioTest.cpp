// tests/Umbo/Audio/Scripts/AudioTest.cpp
#include "Umbo/Audio/Scripts/Audio.h"

#include "Umbo/Audio/Scripts/AudioInitiator.h"
#include "Umbo/Audio/Scripts/AudioState.h"
#include "Umbo/Audio/Scripts/MusicState.h"
#include "Umbo/File/Scripts/Device.h"
#include "Umbo/File/Scripts/File.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "tests/support/EngineHarness.h"

#include "tests/Umbo/DefaultAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The registry and the storage settings are process-wide; every test starts from defaults and
// initialises the registry again in its own engine.
class AudioTest : public testing::Test {
protected:
    // The harness member is built before this body runs, so an engine exists when the registry is
    // first used. The assets are registered before audio() is called, and the flag is cleared last
    // so that initiate() does its work again.
    AudioTest()
    {
        support::registerDefaultAsset<Umbo::Device>("Device");
        support::registerDefaultAsset<Umbo::Audio>("Audio");
        audio().audioList.clear();
        audio().soundSetting = {};
        audio().musicSetting = {};
        Umbo::Audio::IsInitialized = false;
    }
    // The events are static, and the handlers hold references to locals of the test that has just
    // ended. Left subscribed, they would be called by the next test's first raise.
    ~AudioTest() override
    {
        for (auto id : soundSubscriptions)
            Umbo::Audio::onSoundStateChanged.unsubscribe(id);
        for (auto id : musicSubscriptions)
            Umbo::Audio::onMusicStateChanged.unsubscribe(id);
    }

    static Umbo::Audio& audio() { return Umbo::Audio::instance(); }
    // Saved switches, which the constructor does not reset. A test that depends on one sets it
    // itself, as an earlier test may have left it off.
    static Umbo::Audio::Data& switches() { return Umbo::Audio::Data::instance(); }

    // Kept out of the constructor because the settings are copied at initialisation; a test
    // changes them first.
    void initiate() { harness.spawn<Umbo::AudioInitiator>(); }

    // The list is held by reference and must outlive the subscription's last raise. Raises from
    // before this call are not recorded.
    void recordSound(std::vector<bool>& into)
    {
        soundSubscriptions.push_back(
            Umbo::Audio::onSoundStateChanged.subscribe([&into](bool b) { into.push_back(b); }));
    }
    void recordMusic(std::vector<bool>& into)
    {
        musicSubscriptions.push_back(
            Umbo::Audio::onMusicStateChanged.subscribe([&into](bool b) { into.push_back(b); }));
    }

    support::EngineHarness harness;
    std::vector<Umbo::StateEvent::Subscription> soundSubscriptions;
    std::vector<Umbo::StateEvent::Subscription> musicSubscriptions;
};

// A file that cannot be opened gives an empty string, which then fails the comparison. Binary mode
// keeps the bytes as written.
std::string readText(std::filesystem::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int objectsNamed(std::string const& name)
{
    int count = 0;
    platform::GameObject::forEachLoaded([&](platform::GameObject& object) {
        // Objects already marked for destruction stay loaded until the frame ends, so they are
        // left out of the count.
        count += object.name() == name && !object.destroyRequested();
        return false;
    });
    return count;
}

} // namespace

// NOTE: First in this file on purpose: the switches are opened once per process, and only the
// engine that opened them saves them at quit.
TEST_F(AudioTest, SwitchesSurviveARestartThroughTheSaveHooks)
{
    initiate();
    audio().ChangeSound(false);
    // Two toggles bring music back to where it began, so the file must show it on, next to the
    // sound that was switched off.
    audio().ToggleMusic();
    audio().ToggleMusic();
    // The path is taken before the restart, and the file is written when the restart quits the
    // first engine.
    auto const file = harness.dataFolder() / "(Umbo.Audio+Data).qd";
    harness.restart();
    EXPECT_EQ(readText(file), R"({"enableMusic":true,"enableSound":false})");
    // The text proves what was saved; opening it again proves that it can be read back.
    EXPECT_FALSE(Umbo::File::Open<Umbo::Audio::Data>("")->enableSound);
}

TEST_F(AudioTest, InitialisationMakesTwoPersistentSourcesWithTheSettingsCopied)
{
    auto clip = platform::AudioClip::silence("Theme", 2);
    auto group = std::make_shared<platform::AudioMixerGroup>("Music");
    // Values fill the members in order: the first four flags are mute and the three bypasses, then
    // playOnAwake off and loop on, then priority, volume, pitch, pan, blend and reverb mix. They
    // differ from one another where possible, so that swapped fields would show.
    audio().musicSetting
        = { clip, group, true, true, true, true, false, true, 300, 0.25f, -2.5f, 0.5f, 0.75f, 1.05f };
    audio().soundSetting.volume = 0.5f;
    // Drops messages from the set-up, so the one found below comes from the initiator.
    harness.log().clear();
    initiate();

    ASSERT_TRUE(Umbo::Audio::soundEffect.alive());
    ASSERT_TRUE(Umbo::Audio::backgroundMusic.alive());
    auto const& music = Umbo::Audio::backgroundMusic->settings();
    EXPECT_EQ(music.clip, clip);
    EXPECT_EQ(music.outputMixerGroup, group);
    EXPECT_TRUE(music.mute && music.bypassEffects && music.bypassListenerEffects && music.bypassReverbZones);
    EXPECT_FALSE(music.playOnAwake);
    EXPECT_TRUE(music.loop);
    // 300 was given and 256 is the upper limit, so the value is clamped. The others are within
    // range and arrive unchanged, including the negative pitch.
    EXPECT_EQ(music.priority, 256);
    EXPECT_FLOAT_EQ(music.volume, 0.25f);
    EXPECT_FLOAT_EQ(music.pitch, -2.5f);
    EXPECT_FLOAT_EQ(music.stereoPan, 0.5f);
    EXPECT_FLOAT_EQ(music.spatialBlend, 0.75f);
    EXPECT_FLOAT_EQ(music.reverbZoneMix, 1.05f);
    EXPECT_FLOAT_EQ(Umbo::Audio::soundEffect->volume(), 0.5f);
    // A clip is assigned and loop is on, but playOnAwake is off, so nothing starts by itself.
    EXPECT_FALSE(Umbo::Audio::backgroundMusic->isPlaying());

    EXPECT_EQ(Umbo::Audio::soundEffect->gameObject().name(), "SOUND EFFECT");
    EXPECT_EQ(Umbo::Audio::backgroundMusic->gameObject().name(), "BACKGROUND MUSIC");
    EXPECT_TRUE(Umbo::Audio::soundEffect->gameObject().survivesSceneLoads());
    EXPECT_TRUE(Umbo::Audio::backgroundMusic->gameObject().survivesSceneLoads());
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Info, "----------Audio---------- Initialized"));
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::neverSleep);
}

TEST_F(AudioTest, LaterInitiatorDestroysItselfAndSetsTheFrameRateAgain)
{
    initiate();
    auto& first = *Umbo::AudioInitiator::instance;
    // Moved away from 30 so that the second initiator's effect on it can be seen.
    platform::Application::setTargetFrameRate(60);
    auto& later = harness.spawn<Umbo::AudioInitiator>();
    // A Ref can tell whether its object still exists. The plain reference later must not be used
    // after the next step.
    platform::Ref<platform::GameObject> laterObject(later.gameObject());
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    // Destruction takes effect at the end of a frame. The frame rate was already set when the
    // component was added, which is why it is checked before this step.
    harness.stepFrames(1);
    EXPECT_FALSE(laterObject.alive());
    // The duplicate must not take over the static instance, or it would refer to a destroyed
    // object.
    EXPECT_EQ(Umbo::AudioInitiator::instance.get(), &first);
    EXPECT_EQ(objectsNamed("SOUND EFFECT"), 1);
    EXPECT_EQ(objectsNamed("BACKGROUND MUSIC"), 1);
}

TEST_F(AudioTest, PlayOverlapsOneShotsOfTheFirstEntryWithTheKey)
{
    auto longClip = platform::AudioClip::silence("Long", 1);
    auto shortClip = platform::AudioClip::silence("Short", 0.1f);
    // The list mixes an empty key, two entries with the same key and one in lower case. The lookup
    // takes the first exact match, so the clip of 1 s plays and not the one of 0.1 s.
    audio().audioList = {
        { "", shortClip },
        { "BrambleUp", longClip },
        { "BrambleUp", shortClip },
        { "bramblepike", shortClip },
    };
    initiate();
    auto& source = *Umbo::Audio::soundEffect;
    Umbo::Audio::Play(Umbo::AudioList::BrambleUp, 1);
    Umbo::Audio::Play(Umbo::AudioList::BrambleUp, 0.5f);
    EXPECT_EQ(source.oneShotCount(), 2u);
    // One-shots do not occupy the source's own clip, which is what lets two of them overlap.
    EXPECT_EQ(source.clip(), nullptr);
    // No entry has this key, so the call adds nothing and the count stays at two.
    Umbo::Audio::Play(Umbo::AudioList::PikeLeft, 1);
    EXPECT_EQ(source.oneShotCount(), 2u);
    // The long clip plays: after half a second both are still going.
    harness.stepSeconds(0.5);
    EXPECT_EQ(source.oneShotCount(), 2u);
    // 1.1 s in total, past the end of the long clips.
    harness.stepSeconds(0.6);
    EXPECT_EQ(source.oneShotCount(), 0u);
}

TEST_F(AudioTest, SoundSwitchMutesOneShotsWithoutStoppingThem)
{
    audio().audioList = { { "CinderLeft", platform::AudioClip::silence("Hit", 1) } };
    switches().enableSound = true;
    initiate();
    auto& source = *Umbo::Audio::soundEffect;
    audio().ChangeSound(false);
    // Played while the switch is off: the one-shot still starts and runs silently, so turning
    // sound on again in the middle makes the rest of it audible.
    Umbo::Audio::Play(Umbo::AudioList::CinderLeft, 1);
    EXPECT_TRUE(source.mute());
    EXPECT_EQ(source.oneShotCount(), 1u);
    audio().ChangeSound(true);
    EXPECT_FALSE(source.mute());
    Umbo::Audio::Play(Umbo::AudioList::CinderLeft, 1);
    // No frame has been stepped, so the first one-shot is still going and the second adds to it.
    EXPECT_EQ(source.oneShotCount(), 2u);
}

TEST_F(AudioTest, EveryApplyRaisesItsEventInSubscriptionOrder)
{
    switches().enableMusic = true;
    switches().enableSound = true;
    initiate();
    std::vector<bool> music;
    std::vector<bool> sound;
    recordMusic(music);
    recordSound(sound);
    // The event carries the new state of the switch, while mute is its opposite: off raises false
    // and mutes.
    audio().ToggleMusic();
    EXPECT_TRUE(Umbo::Audio::backgroundMusic->mute());
    audio().ToggleMusic();
    EXPECT_FALSE(Umbo::Audio::backgroundMusic->mute());
    EXPECT_EQ(music, (std::vector<bool> { false, true }));
    // The switch is already on, yet applying it raises the event, and so does loading it.
    // Listeners therefore have to accept the same value twice in a row.
    audio().ChangeSound(true);
    audio().LoadSoundState();
    EXPECT_EQ(sound, (std::vector<bool> { true, true }));

    std::vector<int> order;
    soundSubscriptions.push_back(
        Umbo::Audio::onSoundStateChanged.subscribe([&](bool) { order.push_back(1); }));
    soundSubscriptions.push_back(
        Umbo::Audio::onSoundStateChanged.subscribe([&](bool) { order.push_back(2); }));
    // The recorder from above is still subscribed as well; only the order of the two new handlers
    // is checked.
    audio().LoadSoundState();
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

TEST_F(AudioTest, SubscribingDuringARaiseWaitsForTheNextRaise)
{
    initiate();
    int late = 0;
    // The handler subscribes another one while the event is being raised. At the first raise the
    // list holds one entry, so the late handler is added; at the second it holds two, so it is not
    // added again and late ends at 1.
    soundSubscriptions.push_back(Umbo::Audio::onSoundStateChanged.subscribe([&](bool) {
        if (soundSubscriptions.size() == 1)
            soundSubscriptions.push_back(Umbo::Audio::onSoundStateChanged.subscribe([&](bool) { ++late; }));
    }));
    audio().LoadSoundState();
    EXPECT_EQ(late, 0);
    audio().LoadSoundState();
    EXPECT_EQ(late, 1);
}

TEST_F(AudioTest, FollowersMuteTheirOwnSourcesWhileEnabled)
{
    switches().enableMusic = false;
    switches().enableSound = false;
    initiate();
    auto object = platform::GameObject::create("Speaker");
    // Both followers act on this one source, so its mute state shows whichever event came last.
    auto& own = object->addComponent<platform::AudioSource>();
    auto& soundFollower = object->addComponent<AudioState>();
    object->addComponent<MusicState>();
    harness.stepFrames(1);
    // Music applies at the follower's first frame; sound waits for the next load or change.
    EXPECT_TRUE(own.mute());
    EXPECT_TRUE(Umbo::Audio::backgroundMusic->mute());
    EXPECT_FALSE(Umbo::Audio::soundEffect->mute());

    // The source is audible now although sound is still off, because the music follower acted
    // last. Loading the sound state then mutes it again.
    audio().ChangeMusic(true);
    EXPECT_FALSE(own.mute());
    audio().LoadSoundState();
    EXPECT_TRUE(own.mute());
    // A disabled follower no longer hears the event, so the source stays muted when sound is
    // switched on.
    soundFollower.setEnabled(false);
    audio().ChangeSound(true);
    EXPECT_TRUE(own.mute());
}

TEST_F(AudioTest, FollowersWithoutASourceDoNotFail)
{
    initiate();
    auto object = platform::GameObject::create("Silent");
    object->addComponent<AudioState>();
    object->addComponent<MusicState>();
    harness.stepFrames(1);
    // The music follower already acts in its first frame. Clearing the log here leaves just what
    // the two toggles add, a single error between them.
    harness.log().clear();
    audio().ToggleMusic();
    audio().ToggleSound();
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "has no audio source to mute"));
}

// No sources exist here, since initiate() is not called. The switch still changes and the event is
// still raised, so listeners stay in step even when nothing can be muted.
TEST_F(AudioTest, WithoutAnInitiatorThePlayAndStateOperationsOnlyLog)
{
    std::vector<bool> sound;
    recordSound(sound);
    switches().enableSound = true;
    // The first call finds no entry in the list, the second does but has no source to play on.
    // Together with the change of the switch these are three calls, for which two errors are
    // expected.
    Umbo::Audio::Play(Umbo::AudioList::BrambleLeft, 1);
    audio().audioList = { { "BrambleLeft", platform::AudioClip::silence("Hit", 1) } };
    Umbo::Audio::Play(Umbo::AudioList::BrambleLeft, 1);
    audio().ChangeSound(false);
    EXPECT_FALSE(switches().enableSound);
    EXPECT_EQ(sound, (std::vector<bool> { false }));
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "place an AudioInitiator in the scene"));
}

TEST(AudioKey, KeepsAsciiLettersDigitsAndMarksALeadingDigit)
{
    struct Case {
        char const* input;
        char const* key;
    };
    // Spaces, punctuation and non-ASCII bytes are dropped, and an 's goes as a whole, so the first
    // input becomes It, a, Hit, 2. A key that would begin with an ASCII digit gets an underscore.
    // The digit test does not apply to non-ASCII characters, which is why the last input gives a
    // plain word.
    Case const cases[] = {
        { "It's a Hit 2", "ItaHit2" },
        { "3 Kick-Drum", "_3KickDrum" },
        { "9", "_9" },
        { "", "" },
        { "?!.,;", "" },
        { "\"S\"tart 'sS", "tartS" },
        { "Caf\xC3\xA9 \xD9\xA3", "Caf" },
        { "\xD9\xA3 lead", "lead" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Umbo::Audio::GetKey(c.input), c.key);
    }
}

TEST(AudioKey, TitleAndAutoSetNameServeTheEditingTools)
{
    // Title splits a key before a capital inside it, but not before a digit or at the start. Marks
    // such as the hyphen are removed without leaving a space.
    auto title = [](char const* key) { return Umbo::AudioInfo { key, nullptr }.Title(); };
    EXPECT_EQ(title("ItaHit2"), "Ita Hit2");
    EXPECT_EQ(title(""), "");
    EXPECT_EQ(title("drum-kitBoom"), "drumkit Boom");

    // Three starting points: a key that is already set is kept although the clip has another name,
    // a missing one is made from the clip's name, and without a clip it stays empty. The call
    // returns true in all three.
    Umbo::AudioInfo named { "Kept", platform::AudioClip::silence("Other", 1) };
    Umbo::AudioInfo fromClip { "", platform::AudioClip::silence("2 Snare's Hit", 1) };
    Umbo::AudioInfo empty { "", nullptr };
    EXPECT_TRUE(named.AutoSetName(nullptr));
    EXPECT_TRUE(fromClip.AutoSetName(nullptr));
    EXPECT_TRUE(empty.AutoSetName(nullptr));
    EXPECT_EQ(named.key, "Kept");
    // The clip's name goes through the same rules as GetKey: 's and the spaces are dropped, and
    // the leading 2 gets its underscore.
    EXPECT_EQ(fromClip.key, "_2SnareHit");
    EXPECT_EQ(empty.key, "");
}
