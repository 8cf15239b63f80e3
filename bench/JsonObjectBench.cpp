// JsonObjectBench.cpp: reading one JSON object of 10^3 to 10^6 keys, as text into a value and as a
// value into a map through the codec. Both should grow linearly with the keys.
#include "platform/data/Json.h"
#include "tests/support/ManyKeys.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

void ParseObject(benchmark::State& state)
{
    std::string const text = support::manyKeysObject(std::size_t(state.range(0)));
    for (auto _ : state) {
        auto value = platform::Json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DecodeMap(benchmark::State& state)
{
    auto const value = platform::Json::parse(support::manyKeysObject(std::size_t(state.range(0))));
    for (auto _ : state) {
        std::map<std::string, int> map;
        benchmark::DoNotOptimize(platform::Json::fromJsonValue(*value, map));
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ParseObject)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeMap)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
