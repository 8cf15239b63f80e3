// StoredFileBench.cpp: what a start-up pays when a 200 MB file stands in the place of the
// preferences or of a save file: the time of the load, and the process's peak memory after it
// (peak_rss_mb). Such a file is set aside unread, so both stay those of a small file.
#include "Umbo/Audio/Scripts/AudioData.h"
#include "Umbo/File/Scripts/File.h"
#include "platform/data/PreferenceStore.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/StoredFileFaults.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

void reportPeakMemory(benchmark::State& state)
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void LoadOversizedPreferences(benchmark::State& state)
{
    support::EngineHarness harness;
    auto const file = (harness.dataFolder() / "bench-preferences.json").string();
    for (auto _ : state) {
        state.PauseTiming();
        support::makeSparseFile(file, support::hugeFileBytes);
        state.ResumeTiming();
        platform::PreferenceStore store;
        benchmark::DoNotOptimize(store.load(file).ok());
    }
    reportPeakMemory(state);
}

void OpenOversizedSaveFile(benchmark::State& state)
{
    support::EngineHarness harness;
    auto const file = harness.dataFolder() / "(Umbo.Audio+Data).qd";
    for (auto _ : state) {
        state.PauseTiming();
        support::makeSparseFile(file, support::hugeFileBytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Umbo::File::Open<Umbo::AudioData>(""));
    }
    reportPeakMemory(state);
}

} // namespace

BENCHMARK(LoadOversizedPreferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenOversizedSaveFile)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
