// SocketFloodBench.cpp: the game as `rhythm --realtime` runs it, against a telemetry server that
// floods it from the moment it connects: frames drawn against the frames due, the time the run
// took against the time asked for (the quit included), the peak memory over the same run against
// an idle server, and the size of the log.
//
// Each run lasts RHYTHM_FLOOD_SECONDS of real time (5 unless set; 60 for the long check):
//   RHYTHM_FLOOD_SECONDS=60 build/bench/bench_SocketFloodBench
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/Runner.h"
#include "tests/support/SocketPeer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

double runSeconds()
{
    char const* set = std::getenv("RHYTHM_FLOOD_SECONDS");
    double seconds = set ? std::atof(set) : 0;
    return seconds > 0 ? seconds : 5;
}

// The process's peak resident memory since the last reset, in kilobytes.
long peakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct RunFigures {
    std::uint64_t frames { 0 };
    int targetFrameRate { 0 };
    double wallSeconds { 0 };
    long peakKilobytes { 0 };
    std::uintmax_t logBytes { 0 };
    std::size_t connections { 0 };
};

// One headless real-time run of the game with the peer as its telemetry server.
RunFigures runGame(support::SocketPeer& peer, std::filesystem::path const& folder)
{
    std::filesystem::remove_all(folder);
    auto line = app::CommandLine::parse({ "--realtime", "--seconds", std::to_string(runSeconds()),
        "--data-dir", folder.string(), "--log", (folder / "rhythm.log").string(), "--json" });
    RunFigures figures;
    if (!line)
        return figures;
    NetMonobehavior::SetServerUrl(peer.url());
    auto const before = peer.connections().size();
    resetPeakResident();
    // The summary and the warnings are the run's own business: kept out of the report.
    std::ostringstream summary;
    auto* kept = std::cout.rdbuf(summary.rdbuf());
    auto* keptErrors = std::cerr.rdbuf(summary.rdbuf());
    auto const started = std::chrono::steady_clock::now();
    app::Runner::run(*line, app::GameBoot::start, [&](platform::Engine& engine) {
        figures.frames = engine.time().frameCount();
        figures.targetFrameRate = engine.time().targetFrameRate();
        return app::GameBoot::settleWorkers(engine);
    });
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout.rdbuf(kept);
    std::cerr.rdbuf(keptErrors);
    figures.peakKilobytes = peakResidentKilobytes();
    std::error_code error;
    figures.logBytes = std::filesystem::file_size(folder / "rhythm.log", error);
    figures.connections = peer.connections().size() - before;
    NetMonobehavior::SetServerUrl({});
    return figures;
}

support::SocketPeer& peer()
{
    static support::SocketPeer instance({ .pingInterval = 25000, .pingTimeout = 20000 });
    return instance;
}

std::filesystem::path folder()
{
    return std::filesystem::temp_directory_path() / "rhythm-flood-bench";
}

// The same run against a server that only answers: what the flood's figures are measured against.
RunFigures const& idle()
{
    static RunFigures const figures = [] {
        peer().configure({ { "quiet", true } });
        return runGame(peer(), folder());
    }();
    return figures;
}

void GameUnderAFlood(benchmark::State& state, support::PeerFlood flood)
{
    auto const& calm = idle();
    RunFigures figures;
    for (auto _ : state) {
        flood.every = true;
        peer().flood(flood);
        figures = runGame(peer(), folder());
        peer().stopFlood();
        state.SetIterationTime(figures.wallSeconds);
    }
    double const due = runSeconds() * figures.targetFrameRate;
    state.counters["frames"] = static_cast<double>(figures.frames);
    state.counters["framesDue"] = due;
    state.counters["idleFrames"] = static_cast<double>(calm.frames);
    state.counters["overrunSeconds"] = figures.wallSeconds - runSeconds();
    state.counters["peakMBOverIdle"]
        = static_cast<double>(figures.peakKilobytes - calm.peakKilobytes) / 1024.0;
    state.counters["idlePeakMB"] = static_cast<double>(calm.peakKilobytes) / 1024.0;
    state.counters["logMB"] = static_cast<double>(figures.logBytes) / (1024.0 * 1024.0);
    state.counters["idleLogMB"] = static_cast<double>(calm.logBytes) / (1024.0 * 1024.0);
    state.counters["connections"] = static_cast<double>(figures.connections);
}

} // namespace

BENCHMARK_CAPTURE(
    GameUnderAFlood, smallEventsAsFastAsTheSocketTakesThem, support::PeerFlood { .bytes = 1024 })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(
    GameUnderAFlood, smallEventsAt20000ASecond, support::PeerFlood { .bytes = 1024, .rate = 20000 })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(GameUnderAFlood, framesOf900KB, support::PeerFlood { .bytes = 900 * 1024 })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(GameUnderAFlood, framesOf15MB, support::PeerFlood { .bytes = 15 * 1000 * 1000 })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
