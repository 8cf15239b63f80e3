// SaveFileBench.cpp: opening and saving the audio switches' save file, plain and enciphered, with
// the worker thread and the atomic write (temporary file, sync, rename) included.
#include "Umbo/Audio/Scripts/AudioData.h"
#include "Umbo/File/Scripts/Device.h"
#include "Umbo/File/Scripts/File.h"
#include "tests/support/EngineHarness.h"

#include <benchmark/benchmark.h>

namespace {

void open(benchmark::State& state, bool encrypt)
{
    support::EngineHarness harness;
    Umbo::Device::instance().encrypt = encrypt;
    Umbo::File::Open<Umbo::AudioData>(""); // Writes the file, so the loop reads an existing one.
    for (auto _ : state)
        benchmark::DoNotOptimize(Umbo::File::Open<Umbo::AudioData>(""));
}

void save(benchmark::State& state, bool encrypt)
{
    support::EngineHarness harness;
    Umbo::Device::instance().encrypt = encrypt;
    auto data = Umbo::File::Open<Umbo::AudioData>("");
    for (auto _ : state) {
        data->enableMusic = !data->enableMusic;
        Umbo::File::Save(*data);
    }
}

void OpenPlain(benchmark::State& state)
{
    open(state, false);
}
void OpenEnciphered(benchmark::State& state)
{
    open(state, true);
}
void SavePlain(benchmark::State& state)
{
    save(state, false);
}
void SaveEnciphered(benchmark::State& state)
{
    save(state, true);
}

} // namespace

BENCHMARK(OpenPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenEnciphered)->Unit(benchmark::kMicrosecond);
BENCHMARK(SavePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveEnciphered)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
