// Parsing all 57 default charts with the bare JSON parser: the baseline for the game's chart reader.
#include "content/pack/ContentPack.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

std::vector<std::string> const& chartTexts()
{
    static std::vector<std::string> const texts = [] {
        content::ContentPack const pack;
        std::vector<std::string> all;
        for (auto const& song : pack.songs())
            all.push_back(pack.chartText(song.id));
        return all;
    }();
    return texts;
}

void parseAllCharts(benchmark::State& state)
{
    auto const& texts = chartTexts();
    std::size_t bytes = 0;
    for (auto const& text : texts)
        bytes += text.size();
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
