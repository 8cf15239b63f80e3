// RoundSongBench: a whole headless round of the longest default song, from the boot scene to the win,
// as `rhythm play` runs it (goal: at least 300 times faster than real time).
#include "app/PlaySession.h"
#include "content/ContentSetup.h"
#include "content/pack/ContentPack.h"
#include "platform/core/Engine.h"
#include "platform/core/Scenes.h"
#include "platform/data/Resources.h"
#include "platform/media/AudioClip.h"
#include "tests/support/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void longestSongRound(benchmark::State& state)
{
    double gameSeconds = 0;
    double wallSeconds = 0;
    int song = -1;
    for (auto _ : state) {
        support::EngineHarness harness;
        auto pack = content::ContentSetup::configure(harness.engine());
        platform::Scenes::load(0);
        if (song < 0) {
            float longest = -1;
            for (int id = 0; id < 57; ++id) {
                auto path = "Music/" + pack->songs()[static_cast<std::size_t>(id)].name;
                if (auto clip = harness.engine().resources().load<platform::AudioClip>(path);
                    clip && clip->length() > longest) {
                    longest = clip->length();
                    song = id;
                }
            }
        }
        app::PlaySession session(song, {});
        auto const start = std::chrono::steady_clock::now();
        while (!session.step(harness.engine()))
            harness.stepFrames(1);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += harness.engine().time().unscaledTime();
        if (!session.outcome().won())
            state.SkipWithError("the bot did not win the round");
    }
    state.counters["song"] = song;
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["timesRealTime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

} // namespace

BENCHMARK(longestSongRound)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
