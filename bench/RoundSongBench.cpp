// RoundSongBench: a whole headless round of the longest default song, from the boot scene to the win,
// as `rhythm play` runs it (goal: at least 300 times faster than real time).
#include "Game/Scripts/MusicPlayerState.h"
#include "app/GameBoot.h"
#include "app/PlaySession.h"
#include "platform/core/Engine.h"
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
    // Stays -1 until the first iteration has picked a song; later ones reuse the choice and skip
    // the search.
    int song = -1;
    for (auto _ : state) {
        support::EngineHarness harness;
        app::GameBoot::start(harness.engine());
        // Only the first iteration boots ahead of the clock below. Later ones start their session
        // straight after GameBoot::start, so their figures include the way from the boot scene.
        if (song < 0) {
            // The home screen holds the song list once the boot scene has handed over.
            for (int frame = 0; frame < 60 * 60 && !MusicPlayerState::instance.alive(); ++frame) {
                harness.stepFrames(1);
                app::GameBoot::settleWorkers(harness.engine());
            }
            if (!MusicPlayerState::instance.alive()) {
                state.SkipWithError("the game did not boot");
                return;
            }
            // Starting below zero lets even a clip of length 0 be chosen. On a tie the lower id
            // stays, and songs whose clip does not load are passed over.
            float longest = -1;
            auto const& songs = MusicPlayerState::instance->songDatas;
            for (std::size_t id = 0; id < songs.size(); ++id) {
                auto clip = harness.engine().resources().load<platform::AudioClip>("Music/" + songs[id].name);
                if (clip && clip->length() > longest) {
                    longest = clip->length();
                    song = static_cast<int>(id);
                }
            }
        }
        app::PlaySession session(song, {});
        // This clock leaves out the harness set-up and the song search, which the benchmark's own
        // time does include.
        auto const start = std::chrono::steady_clock::now();
        double const startSeconds = harness.engine().time().unscaledTime();
        while (!session.step(harness.engine())) {
            harness.stepFrames(1);
            app::GameBoot::settleWorkers(harness.engine());
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += harness.engine().time().unscaledTime() - startSeconds;
        if (!session.outcome().won())
            state.SkipWithError("the bot did not win the round");
    }
    state.counters["song"] = song;
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    // A ratio of totals over all iterations: 600 game seconds played in 1.5 wall seconds give 400.
    state.counters["timesRealTime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

} // namespace

// A fixed count, as each iteration plays a whole round.
BENCHMARK(longestSongRound)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
