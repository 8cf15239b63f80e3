// The lead of queued sound over a device that takes its chunks on a clock of its own, simulated:
// frames fall unevenly, the device runs fast or slow, and it must never find the queue short.
#include "platform/backends/desktop/AudioLead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double rate = 48000;
constexpr double chunkFrames = 1024;

struct Heard {
    int starved { 0 }; // Spells of the device asking for chunks and finding less.
    double paddedAfterStart { 0 }; // Seconds of silence queued after the first frame.
    double droppedAfterStart { 0 };
    double longestLead { 0 }; // Seconds queued, right after a frame's sound.
    double shortestLead { 1 }; // The same, from a second after the start or a stall on.
    double lowestPace { 1 };
    double highestPace { 1 };
};

// Frames every framePeriod ± jitter seconds for `seconds`; the device takes a chunk every
// chunk / (1 + drift) seconds. stallAt: one frame that long late, at that time (0: none).
// deviceStall: right after that frame the device takes nothing for that long, then goes on at its pace.
Heard simulate(double framePeriod, double drift, double seconds, double stallAt = 0, double stall = 0,
    double deviceStall = 0)
{
    platform::AudioLead lead(chunkFrames / rate);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.003, 0.003);
    Heard heard;
    double queued = 0; // Frames.
    double owed = 0; // Fractions of a frame the mixer still owes.
    double nextPull = 0.005;
    double lastFrame = 0;
    double now = 0;
    bool first = true;
    bool stalled = false;
    bool wasDry = false;
    while (now < seconds) {
        double nextFrame = lastFrame + framePeriod + jitter(random);
        if (stallAt > 0 && !stalled && nextFrame >= stallAt) {
            nextFrame += stall;
            stalled = true;
        }
        bool const deviceStalls = stalled && deviceStall > 0;
        // The device's chunks until the frame.
        while (nextPull <= nextFrame) {
            bool const dry = !first && queued < chunkFrames;
            heard.starved += dry && !wasDry;
            wasDry = dry;
            queued = std::max(0.0, queued - chunkFrames);
            nextPull += chunkFrames / rate / (1 + drift);
        }
        now = nextFrame;
        // The engine clamps a frame's delta to a third of a second.
        double const delta = std::min(nextFrame - lastFrame, 1.0 / 3);
        lastFrame = nextFrame;
        owed += delta * rate * lead.pace();
        double const frames = std::floor(owed);
        owed -= frames;
        auto const plan = lead.beforeQueue(queued / rate, frames / rate);
        if (deviceStalls) {
            nextPull = nextFrame + deviceStall;
            deviceStall = 0;
        }
        if (!first) {
            heard.paddedAfterStart += plan.silenceSeconds;
            heard.droppedAfterStart += plan.dropSeconds;
        }
        first = false;
        queued += std::round(plan.silenceSeconds * rate) + frames - std::round(plan.dropSeconds * rate);
        heard.longestLead = std::max(heard.longestLead, queued / rate);
        if (now > 1 && (!stalled || now > stallAt + stall + 1))
            heard.shortestLead = std::min(heard.shortestLead, queued / rate);
        heard.lowestPace = std::min(heard.lowestPace, lead.pace());
        heard.highestPace = std::max(heard.highestPace, lead.pace());
    }
    return heard;
}

} // namespace

TEST(AudioLead, AMinuteOfUnevenFramesNeverStarvesAFastOrSlowDevice)
{
    struct Case {
        double framePeriod;
        double drift;
    };
    // 1.6% is SDL's disk driver taking a 1024-frame chunk every 21 ms instead of 21.3.
    for (Case c : { Case { 1.0 / 30, 0.016 }, Case { 1.0 / 60, 0.016 }, Case { 1.0 / 30, -0.016 },
             Case { 1.0 / 60, 0.0 }, Case { 1.0 / 30, 0.04 } }) {
        SCOPED_TRACE(testing::Message() << "frame " << c.framePeriod << " s, drift " << c.drift);
        auto heard = simulate(c.framePeriod, c.drift, 60);
        EXPECT_EQ(heard.starved, 0);
        EXPECT_EQ(heard.paddedAfterStart, 0);
        EXPECT_EQ(heard.droppedAfterStart, 0);
        platform::AudioLead lead(chunkFrames / rate);
        EXPECT_LT(heard.longestLead, c.framePeriod + 2 * chunkFrames / rate + 0.05);
        EXPECT_GE(heard.lowestPace, 1 - platform::AudioLead::maximumCorrection);
        EXPECT_LE(heard.highestPace, 1 + platform::AudioLead::maximumCorrection);
    }
}

TEST(AudioLead, AfterTheDeviceRanDryTheSoundStartsAgainInStep)
{
    // Half a second without frames: the device runs dry once, then the newest sound is queued
    // at the target lead and nothing starves again.
    auto heard = simulate(1.0 / 30, 0.016, 20, 5, 0.5);
    EXPECT_EQ(heard.starved, 1);
    EXPECT_GT(heard.droppedAfterStart, 0.1);
    EXPECT_EQ(heard.paddedAfterStart, 0);
    EXPECT_LT(heard.longestLead, 1.0 / 30 + 2 * chunkFrames / rate + 0.05);
}

TEST(AudioLead, TheFirstSoundIsPaddedToTheTargetLead)
{
    platform::AudioLead lead(0.02);
    auto plan = lead.beforeQueue(0, 0.01);
    EXPECT_NEAR(plan.silenceSeconds, lead.targetSeconds() - 0.01, 1e-12);
    EXPECT_EQ(plan.dropSeconds, 0);
    EXPECT_EQ(lead.pace(), 1);
}

TEST(AudioLead, SoundLeftUntakenAfterAStallWearsOffWithoutTheLeadFallingShort)
{
    // A load stalls the frames and the device takes nothing for 80 ms more, as seen in a window at
    // boot: the lead stands far over the target while the pace is at its limit, and once it is worn
    // off it must not sink below what steady frames leave (about 50 ms at 30 frames a second).
    auto heard = simulate(1.0 / 30, 0.016, 20, 1, 0.4, 0.08);
    EXPECT_EQ(heard.starved, 1);
    EXPECT_GT(heard.shortestLead, 0.045);
}
