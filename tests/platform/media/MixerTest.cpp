#include "platform/media/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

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
    // between the engine's frames.
    std::size_t const frames = heard.size() / 2;
    EXPECT_NEAR(double(frames), source.time() * 1000.0, 1.0);
    for (std::size_t i = 0; i + 1 < frames; ++i) {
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
    for (std::size_t i = 0; i + 1 < frames; ++i) {
        float const step = heard[2 * i + 2] - heard[2 * i];
        ASSERT_GT(step, 0.001f / 1.06f) << "at frame " << i;
        ASSERT_LT(step, 0.001f / 0.94f) << "at frame " << i;
    }
    // Half the frames fast, half slow: the sound kept up with the clip.
    EXPECT_NEAR(heard[2 * (frames - 1)], source.time() - 0.001, 0.003);
}
