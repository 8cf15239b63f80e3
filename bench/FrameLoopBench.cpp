// FrameLoopBench: the frame loop's cost per idle component per frame, with 10,000 components (goal: under 50
// ns).
#include "platform/core/ComponentOf.h"
#include "tests/support/EngineHarness.h"

#include <benchmark/benchmark.h>

namespace {

// Overrides no per-frame callback: after its first frame it should cost nothing.
class Idle final : public platform::ComponentOf<Idle> {
public:
    int wakes { 0 };

protected:
    void onWake() override { ++wakes; }
};

// For comparison: a component that does a trivial amount of work every frame.
class Ticking final : public platform::ComponentOf<Ticking> {
public:
    float total { 0 };

protected:
    void onFrame(float deltaSeconds) override { total += deltaSeconds; }
};

template <class T> void frameLoop(benchmark::State& state)
{
    auto const count = static_cast<int>(state.range(0));
    support::EngineHarness harness;
    for (int i = 0; i < count; ++i)
        harness.spawn<T>();
    harness.stepFrames(2); // First frames done: from here on it is the steady state.
    for (auto _ : state)
        harness.engine().runFrame();
    // Seconds per component per frame (printed with an SI prefix: "n" is nanoseconds).
    state.counters["perComponent"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(frameLoop<Idle>)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameLoop<Ticking>)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
