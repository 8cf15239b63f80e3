// Reading all 57 default charts through the game's chart reader (parse and notes); compare with
// ChartParseBench, the bare JSON parse of the same texts.
#include "Game/Scripts/SongReader.h"
#include "platform/data/JsonDocument.h"

#include "bench/DefaultCharts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void readAllCharts(benchmark::State& state)
{
    auto const& texts = bench::chartTexts();
    std::size_t const bytes = bench::chartBytes();
    std::size_t notes = 0;
    for (auto _ : state) {
        notes = 0;
        for (auto const& text : texts) {
            auto document = platform::JsonDocument::parse(text);
            if (!document)
                state.SkipWithError("a default chart does not parse");
            auto parsed = SongReader::ParseSongData(document.value().root());
            notes += parsed.size();
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["charts"] = double(texts.size());
    state.counters["notes"] = double(notes);
}

} // namespace

BENCHMARK(readAllCharts)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
