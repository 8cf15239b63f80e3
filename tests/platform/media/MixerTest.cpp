#include "platform/media/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "tests/support/DiskRecording.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using platform::AudioClip;
using platform::AudioSource;
using platform::Mixer;

namespace {

// A ramp that says where in the clip each sample came from: sample i of the clip is i / 1000.
std::shared_ptr<AudioClip> ramp()
{
    std::vector<float> samples(1000);
    std::iota(samples.begin(), samples.end(), 0.0f);
    for (float& s : samples)
        s /= 1000;
    return std::make_shared<AudioClip>("ramp", 1000, 1, std::move(samples));
}

// Output frames at 1000 a second before a start's fade-in is over.
constexpr auto fadedIn = std::size_t(platform::GainRamp::seconds * 1000) + 1;

} // namespace

TEST(Mixer, HandsTheDeviceExactlyTheSoundThePositionsCover)
{
    support::EngineHarness harness;
    auto& source = platform::GameObject::create("Music")->addComponent<AudioSource>();
    source.setClip(ramp()); // playOnAwake came before the clip: nothing plays yet.
    EXPECT_FALSE(source.isPlaying());
    std::vector<float> heard;
    Mixer::current().setOutput(
        [&](std::span<float const> stereo) { heard.insert(heard.end(), stereo.begin(), stereo.end()); },
        1000);
    source.play();
    harness.stepSeconds(0.5);

    // One output frame per millisecond of the clip, left and right alike, with no gap or repeat
    // between the engine's frames (once the start's fade-in is over).
    std::size_t const frames = heard.size() / 2;
    EXPECT_NEAR(double(frames), source.time() * 1000.0, 1.0);
    for (std::size_t i = fadedIn; i + 1 < frames; ++i) {
        ASSERT_NEAR(heard[2 * i + 2] - heard[2 * i], 0.001f, 1e-4) << "at frame " << i;
        ASSERT_EQ(heard[2 * i], heard[2 * i + 1]);
    }
}

TEST(Mixer, PitchSetsThePaceAndSourcesOfInactiveObjectsRest)
{
    support::EngineHarness harness;
    auto& fast = platform::GameObject::create("Fast")->addComponent<AudioSource>();
    fast.setClip(ramp());
    fast.setPitch(2);
    fast.play();
    auto& still = platform::GameObject::create("Still")->addComponent<AudioSource>();
    still.setClip(ramp());
    still.play();
    still.pause();
    harness.stepSeconds(0.25);
    EXPECT_NEAR(fast.time(), 0.5f, 0.04f);
    EXPECT_EQ(still.time(), 0);
    EXPECT_EQ(Mixer::current().sources().size(), 2u);
}

TEST(Mixer, AFasterOrSlowerPaceStretchesTheSoundWithoutAGapOrARepeat)
{
    support::EngineHarness harness;
    auto& source = platform::GameObject::create("Music")->addComponent<AudioSource>();
    source.setClip(ramp());
    std::vector<float> heard;
    std::vector<std::size_t> frameEnds;
    double pace = 1.05;
    Mixer::current().setOutput(
        [&](std::span<float const> stereo) {
            heard.insert(heard.end(), stereo.begin(), stereo.end());
            frameEnds.push_back(heard.size() / 2);
        },
        1000, [&] { return pace = pace > 1 ? 0.95 : 1.05; });
    source.play();
    harness.stepSeconds(0.5);

    // Each output frame moves on by 1/1.05 or 1/0.95 ms of the clip, also across the frames.
    std::size_t const frames = heard.size() / 2;
    ASSERT_GT(frameEnds.size(), 20u);
    for (std::size_t i = fadedIn; i + 1 < frames; ++i) {
        float const step = heard[2 * i + 2] - heard[2 * i];
        ASSERT_GT(step, 0.001f / 1.06f) << "at frame " << i;
        ASSERT_LT(step, 0.001f / 0.94f) << "at frame " << i;
    }
    // Half the frames fast, half slow: the sound kept up with the clip.
    EXPECT_NEAR(heard[2 * (frames - 1)], source.time() - 0.001, 0.003);
}

namespace {

constexpr int toneRate = 48000;
constexpr float toneLevel = 0.5f;

// 24 seconds of a sine of about 440 Hz at the output's rate, so that its own largest step is exactly
// the largest step the device hears while it plays steadily. Not a whole number of waves in 10 s:
// a seek by 10 s lands elsewhere in the wave.
std::shared_ptr<AudioClip> tone(double phase = 0)
{
    return std::make_shared<AudioClip>(
        "tone", toneRate, 1, support::sineWave(toneRate, 24, 437.77, toneLevel, phase));
}

} // namespace

TEST(Mixer, EveryStartAndStopOfAClipRampsInsteadOfCuttingTheWave)
{
    using Cut = void (*)(AudioSource&, support::EngineHarness&);
    struct Case {
        char const* name;
        Cut cut;
        bool soundsAfter;
        int framesLate = 0; // Before the cut takes effect.
    };
    Case const cases[] = {
        { "stop", [](AudioSource& s, support::EngineHarness&) { s.stop(); }, false },
        { "pause", [](AudioSource& s, support::EngineHarness&) { s.pause(); }, false },
        { "pause and resume",
            [](AudioSource& s, support::EngineHarness& h) {
                s.pause();
                h.stepFrames(3);
                s.unpause();
            },
            true },
        { "another clip, played",
            [](AudioSource& s, support::EngineHarness&) {
                s.setClip(tone(3.14159265 / 2)); // Starts at the top of its wave.
                s.play();
            },
            true },
        { "played again from the start", [](AudioSource& s, support::EngineHarness&) { s.play(); }, true },
        { "seek 10 s on", [](AudioSource& s, support::EngineHarness&) { s.setTime(s.time() + 10); }, true },
        { "seek 10 s back", [](AudioSource& s, support::EngineHarness&) { s.setTime(s.time() - 10); }, true },
        { "muted", [](AudioSource& s, support::EngineHarness&) { s.setMute(true); }, false },
        { "muted and unmuted",
            [](AudioSource& s, support::EngineHarness& h) {
                s.setMute(true);
                h.stepFrames(3);
                s.setMute(false);
            },
            true },
        { "its object deactivated",
            [](AudioSource& s, support::EngineHarness&) { s.gameObject().setActive(false); }, false },
        // Objects go at the end of the frame: the source plays that frame out.
        { "its object destroyed", [](AudioSource& s, support::EngineHarness&) { s.gameObject().destroy(); },
            false, 1 },
    };
    auto const clip = tone();
    float const own = support::largestStep(clip->samples().data(), clip->frameCount(), 1);
    auto const ramp = std::size_t(platform::GainRamp::seconds * toneRate);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto& source = platform::GameObject::create("Music")->addComponent<AudioSource>();
        source.setPlayOnAwake(false);
        source.setClip(clip);
        std::vector<float> heard;
        Mixer::current().setOutput(
            [&](std::span<float const> stereo) { heard.insert(heard.end(), stereo.begin(), stereo.end()); },
            toneRate);
        source.setTime(12.0004f); // Mid-wave, as is the cut 10 frames on and where 10 s from there land.
        source.play();
        harness.stepFrames(10);
        std::size_t const cutAt = heard.size() / 2;
        c.cut(source, harness);
        harness.stepFrames(10);

        std::size_t const frames = heard.size() / 2;
        EXPECT_LE(support::largestStep(heard.data(), cutAt, 2), own + 1e-6f) << "the start; the tone's own: " << own;
        EXPECT_LE(support::largestStep(heard.data(), frames, 2, cutAt), own + 1e-6f) << "the cut";
        float loudestLate = 0;
        for (std::size_t i = 2 * (frames - toneRate / 60); i < heard.size(); ++i)
            loudestLate = std::max(loudestLate, std::abs(heard[i]));
        if (c.soundsAfter) {
            EXPECT_NEAR(loudestLate, toneLevel, 0.01f);
            continue;
        }
        // The old sound fades out within the ramp and then there is none.
        float loudestAfterRamp = 0;
        std::size_t const faded = cutAt + std::size_t(c.framesLate * toneRate / 60) + ramp + 1;
        for (std::size_t i = 2 * faded; i < heard.size(); ++i)
            loudestAfterRamp = std::max(loudestAfterRamp, std::abs(heard[i]));
        EXPECT_EQ(loudestAfterRamp, 0);
        EXPECT_GT(std::abs(heard[2 * cutAt]), 0.1f) << "the tail goes on from where it stood";
    }
}
