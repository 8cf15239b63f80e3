/*
 * Checks a sound source on a game object, driven by a harness that steps a virtual clock, so no
 * test waits for real playback. Each test builds the harness first, then makes a source through
 * sourceWith or by hand, steps time and reads the state back. Playback position, one-shots and
 * settings are checked on the source, while loudness is checked by rendering the current mixer
 * into a buffer. Positions reached by stepping are compared within a frame or two, and positions
 * set or held still are compared more tightly.
 */
#include "platform/media/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/media/Mixer.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;

namespace {

// One frame at 60 fps is the most any reading may be off by.
constexpr float frame = 1.0f / 60;

// Builds a mono clip at 1000 frames per second with every sample at the same level, so half a
// second is 500 samples and mixed loudness can be worked out by hand.
std::shared_ptr<AudioClip> clipOf(float seconds, float level = 0)
{
    auto frames = std::size_t(seconds * 1000);
    return std::make_shared<AudioClip>("clip", 1000, 1, std::vector<float>(frames, level));
}

// Play on awake is on by default, so it is switched off before the clip is set, and a test's own
// play() is what starts the sound.
AudioSource& sourceWith(std::shared_ptr<AudioClip> clip)
{
    auto& source = GameObject::create("Source")->addComponent<AudioSource>();
    source.setPlayOnAwake(false);
    source.setClip(std::move(clip));
    return source;
}

} // namespace

TEST(AudioSource, PlayPauseResumeAndStopOnTheVirtualClock)
{
    support::EngineHarness harness;
    auto& source = sourceWith(clipOf(3));
    source.play();
    harness.stepSeconds(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1, frame);

    source.pause();
    float const pausedAt = source.time();
    harness.stepSeconds(1);
    EXPECT_FALSE(source.isPlaying());
    // Exact equality, since a paused position must not drift at all.
    EXPECT_EQ(source.time(), pausedAt);

    // Play on a paused source resumes where it stood.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), pausedAt);
    harness.stepSeconds(0.5);
    EXPECT_NEAR(source.time(), pausedAt + 0.5f, frame);

    // Play on a playing source starts it again from 0.
    source.play();
    EXPECT_EQ(source.time(), 0);
    EXPECT_TRUE(source.isPlaying());

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST(AudioSource, EndsAtClipEndUnlessLooping)
{
    support::EngineHarness harness;
    auto& once = sourceWith(clipOf(1));
    auto& looping = sourceWith(clipOf(1));
    looping.setLoop(true);
    once.play();
    looping.play();
    harness.stepSeconds(0.9);
    EXPECT_TRUE(once.isPlaying());
    // The total is now 1.15 s. The plain source ended at 1 s and went back to 0, while the looping
    // one wrapped round to 0.15.
    harness.stepSeconds(0.25);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.time(), 0.15f, 2 * frame);
}

TEST(AudioSource, SeeksInEveryStateWithinTheClip)
{
    support::EngineHarness harness;
    auto& source = sourceWith(clipOf(2));
    struct Case {
        char const* name;
        float seek;
        float expected;
    } const cases[] = {
        { "inside", 1.5f, 1.5f },
        { "before the start", -3, 0 },
        { "past the end", 9, 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        source.setTime(c.seek);
        EXPECT_FLOAT_EQ(source.time(), c.expected);
    }

    source.play();
    harness.stepFrames(1);
    source.pause();
    // A seek while paused moves the point that play() resumes from: 1.25 plus half a second gives
    // 1.75.
    source.setTime(1.25f);
    EXPECT_FLOAT_EQ(source.time(), 1.25f);
    source.play();
    harness.stepSeconds(0.5);
    EXPECT_NEAR(source.time(), 1.75f, frame);
}

TEST(AudioSource, RunsOnRealTimeWhileGameTimeStandsStill)
{
    support::EngineHarness harness;
    auto& source = sourceWith(clipOf(5));
    platform::Time::setTimeScale(0);
    source.play();
    harness.stepSeconds(1);
    EXPECT_NEAR(source.time(), 1, 2 * frame);
    // The time scale is shared by the whole program, so it is put back for the tests that follow.
    platform::Time::setTimeScale(1);
}

TEST(AudioSource, AnotherClipStopsAndRewinds)
{
    support::EngineHarness harness;
    auto first = clipOf(2);
    auto& source = sourceWith(first);
    source.play();
    harness.stepSeconds(0.5);
    // Setting the clip it already has must not interrupt playback. The next clip has the same
    // length and content but is another object, and that does stop it.
    source.setClip(first);
    EXPECT_TRUE(source.isPlaying());
    source.setClip(clipOf(2));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST(AudioSource, DisablingStopsAndPlayOnAwakePlaysOnEnable)
{
    support::EngineHarness harness;
    auto object = GameObject::create("Music");
    // Switched off before the component is added, so play on awake cannot fire while there is no
    // clip yet.
    object->setActive(false);
    auto& source = object->addComponent<AudioSource>();
    source.setClip(clipOf(2));
    source.play(); // Not active: refused with a warning.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Warning, "not active and enabled"));

    object->setActive(true); // playOnAwake is on by default.
    EXPECT_TRUE(source.isPlaying());
    object->setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndLeaveTheClipAlone)
{
    support::EngineHarness harness;
    auto own = clipOf(3);
    auto& source = sourceWith(own);
    auto shot = clipOf(0.5f, 0.5f);
    source.playOneShot(shot, 1);
    harness.stepSeconds(0.2);
    source.playOneShot(shot, 0.5f);
    EXPECT_EQ(source.oneShotCount(), 2u);
    EXPECT_EQ(source.clip(), own);
    EXPECT_FALSE(source.isPlaying());

    // At 0.6 s the first shot, begun at 0, has passed its end at 0.5. The second began at 0.2 and
    // lasts until 0.7, so it is gone only after the next step.
    harness.stepSeconds(0.4); // The first has ended, the second still sounds.
    EXPECT_EQ(source.oneShotCount(), 1u);
    harness.stepSeconds(0.4);
    EXPECT_EQ(source.oneShotCount(), 0u);

    source.playOneShot(nullptr, 1);
    EXPECT_EQ(source.oneShotCount(), 0u);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Warning, "without a clip"));
}

TEST(AudioSource, MixesVolumeScalesAndIsSilencedByMute)
{
    support::EngineHarness harness;
    auto& source = sourceWith(clipOf(1, 0.5f));
    source.setVolume(0.5f);
    source.playOneShot(clipOf(1, 0.5f), 0.5f);
    source.play();
    // Room for 100 frames of left and right samples, or 0.1 s at 1000 frames per second. Items 198
    // and 199 are the two sides of the last frame.
    std::vector<float> stereo(2 * 100, 0);
    platform::Mixer::current().render(stereo, 1000);
    // Clip 0.5 × 0.5 plus one-shot 0.5 × 0.5 × 0.5, the same on both sides of the centre pan, once
    // the clip has faded in.
    EXPECT_NEAR(stereo[198], 0.375f, 1e-5);
    EXPECT_NEAR(stereo[199], 0.375f, 1e-5);

    source.setMute(true);
    // Cleared so that sound from the first render cannot be mistaken for sound from the second.
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    platform::Mixer::current().render(stereo, 1000);
    EXPECT_EQ(*std::max_element(stereo.begin(), stereo.end()), 0);
    EXPECT_EQ(source.oneShotCount(), 1u); // Muted sound still plays on, unheard.
}

TEST(AudioSource, AppliesTheFourteenSettingsWithinTheirRanges)
{
    support::EngineHarness harness;
    // Starts without a clip, so the one found below must have come from the settings.
    auto& source = sourceWith(nullptr);
    platform::AudioSourceSettings settings;
    settings.clip = clipOf(1);
    settings.outputMixerGroup = std::make_shared<platform::AudioMixerGroup>("Music");
    settings.mute = true;
    settings.bypassEffects = true;
    settings.bypassListenerEffects = true;
    settings.bypassReverbZones = true;
    settings.playOnAwake = false;
    settings.loop = true;
    // Priority, volume and pitch are set out of range on purpose and must be pulled to the nearest
    // limit: 300 to 256, 2 to 1 and -5 to -3.
    settings.priority = 300;
    settings.volume = 2;
    settings.pitch = -5;
    settings.stereoPan = 0.25f;
    settings.spatialBlend = 0.5f;
    // Above 1 but kept as it is, so this setting must not share volume's upper limit.
    settings.reverbZoneMix = 1.05f;
    source.applySettings(settings);

    EXPECT_EQ(source.clip(), settings.clip);
    EXPECT_EQ(source.outputMixerGroup()->name(), "Music");
    EXPECT_TRUE(source.mute() && source.bypassEffects() && source.bypassListenerEffects());
    EXPECT_TRUE(source.bypassReverbZones() && source.loop());
    EXPECT_FALSE(source.playOnAwake());
    EXPECT_EQ(source.priority(), 256);
    EXPECT_EQ(source.volume(), 1);
    EXPECT_EQ(source.pitch(), -3);
    EXPECT_EQ(source.stereoPan(), 0.25f);
    EXPECT_EQ(source.spatialBlend(), 0.5f);
    EXPECT_EQ(source.reverbZoneMix(), 1.05f);
}
