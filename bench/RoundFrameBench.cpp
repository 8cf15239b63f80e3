// RoundFrameBench: the cost of one frame of a round with about 200 notes on screen: the spawner, the
// scroll tweens, the zones' contacts, the misses and the round's bookkeeping.
#include "tests/Game/Scripts/RoundFixture.h"

#include <benchmark/benchmark.h>

namespace {

// 40 player notes a second over four lanes: with a 5 s scroll, 200 of them are on screen.
std::vector<Note> denseChart(float seconds)
{
    std::vector<Note> notes;
    for (float time = 0; time < seconds * 1000; time += 25)
        notes.push_back({ time, static_cast<int>(notes.size() % 4), 0, true });
    return notes;
}

void roundFrame(benchmark::State& state)
{
    auto fixture = std::make_unique<roundtest::RoundFixture>();
    fixture->clipSeconds = 900;
    fixture->notes = denseChart(900);
    fixture->start();
    fixture->enter();
    fixture->playUntilMusic();
    // Unpressed notes scroll on for their whole 5 s: 40 a second keep 200 on screen. Each one is
    // missed as it leaves the hit zone; the health is topped up so that the round goes on.
    auto keepAlive = [&fixture] { fixture->health->setValue(fixture->health->maxValue()); };
    for (int frame = 0; frame < 6 * 60; ++frame) {
        fixture->harness.engine().runFrame();
        keepAlive();
    }
    int onScreen = 0;
    for (auto _ : state) {
        fixture->harness.engine().runFrame();
        keepAlive();
    }
    onScreen = fixture->liveNotes();
    state.counters["notesOnScreen"] = onScreen;
    if (fixture->round->ended())
        state.SkipWithError(
            fixture->round->record().result == RoundRecord::Result::Won ? "won early" : "lost");
}

} // namespace

BENCHMARK(roundFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
