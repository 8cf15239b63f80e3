// Parsing all 57 default charts with the bare JSON parser: the baseline for the game's chart reader.
#include "bench/DefaultCharts.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

void parseAllCharts(benchmark::State& state)
{
    auto const& texts = bench::chartTexts();
    std::size_t const bytes = bench::chartBytes();
    for (auto _ : state) {
        for (auto const& text : texts) {
            nlohmann::json document = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["charts"] = double(texts.size());
}

} // namespace

BENCHMARK(parseAllCharts)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
