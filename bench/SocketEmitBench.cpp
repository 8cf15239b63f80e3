// SocketEmitBench.cpp: level logs encoded and emitted per second by our Socket.IO client to the
// local test peer, the same count sent by the npm socket.io-client against the same server in the
// same run, and the memory of a client refusing emits while it cannot reach its server.
//
// A round ends when the server has received every event of it (it answers "bench_done").
#include "platform/net/SocketIoClient.h"
#include "tests/support/SocketPeer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int eventsPerRound = 20000;

double ourEventsPerSecond = 0;
double npmEventsPerSecond = 0;

support::SocketPeer& peer()
{
    // Default heartbeat: the rounds are short, and pings would only add noise.
    static support::SocketPeer instance({ .pingInterval = 25000, .pingTimeout = 20000 });
    return instance;
}

void expectRound()
{
    peer().command({ { "cmd", "benchExpect" }, { "event", "cs_level_log" }, { "count", eventsPerRound } });
}

// The frame loop's part, polled finely so that waiting adds little to a round.
bool drainUntil(platform::DispatchQueue& queue, std::function<bool()> done, std::chrono::seconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        queue.drain();
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(50us);
    }
    return true;
}

std::int64_t nowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void OurClientEmitsLevelLogs(benchmark::State& state)
{
    peer().configure({ { "quiet", true } });
    platform::DispatchQueue queue;
    platform::SocketIoOptions options;
    options.url = peer().url();
    platform::SocketIoClient client(options, queue);
    int rounds = 0;
    client.on("bench_done", [&](platform::SocketIoEvent const&) { ++rounds; });
    client.open();
    if (!drainUntil(
            queue, [&] { return client.isOpen(); }, 10s)) {
        state.SkipWithError("our client did not connect");
        return;
    }
    for (auto _ : state) {
        expectRound();
        int before = rounds;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < eventsPerRound; ++i) {
            platform::JsonValue log { { "level", i % 144 }, { "difficulty", "Start" }, { "duration", 0 },
                { "status", "Pass" }, { "where", "" }, { "clientTime", nowMilliseconds() } };
            if (!client.emit("cs_level_log", log).ok()) {
                state.SkipWithError("an emit was refused while connected");
                return;
            }
        }
        if (!drainUntil(
                queue, [&] { return rounds > before; }, 60s)) {
            state.SkipWithError("the server did not confirm the round");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * eventsPerRound);
    state.counters["events/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * eventsPerRound), benchmark::Counter::kIsRate);
}

void NpmClientEmitsLevelLogs(benchmark::State& state)
{
    std::filesystem::path directory = std::filesystem::path(RHYTHM_BENCH_DIR) / "socketio-client";
    if (!std::filesystem::exists(directory / "node_modules" / "socket.io-client")) {
        std::string install
            = "cd '" + directory.string() + "' && npm ci --silent --no-audit --no-fund >/dev/null";
        if (std::system(install.c_str()) != 0) {
            state.SkipWithError("cannot install the npm socket.io-client (npm ci in bench/socketio-client)");
            return;
        }
    }
    peer().configure({ { "quiet", true } });
    std::string command = "node '" + (directory / "emit.js").string() + "' '" + peer().url() + "' "
        + std::to_string(eventsPerRound);
    for (auto _ : state) {
        expectRound();
        // The script times itself from its first emit to the server's confirmation, so node's
        // start-up and connection stay out of the figure, as they do for ours.
        FILE* script = ::popen(command.c_str(), "r");
        char line[256] = {};
        bool read = script && std::fgets(line, sizeof line, script);
        int status = script ? ::pclose(script) : -1;
        auto answer = nlohmann::json::parse(read ? line : "", nullptr, false);
        if (status != 0 || !answer.contains("ms")) {
            state.SkipWithError("the npm client's round failed");
            return;
        }
        state.SetIterationTime(answer["ms"].get<double>() / 1000.0);
    }
    state.SetItemsProcessed(state.iterations() * eventsPerRound);
    state.counters["events/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * eventsPerRound), benchmark::Counter::kIsRate);
}

void OfflineEmitsAreRefusedInFlatMemory(benchmark::State& state)
{
    // A server that is not there: the client keeps retrying in the background meanwhile.
    int closedPort = 0;
    {
        support::SocketPeer gone;
        closedPort = gone.port();
    }
    platform::DispatchQueue queue;
    platform::SocketIoOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/publish/";
    options.reconnectionDelay = 20ms;
    options.reconnectionDelayMax = 100ms;
    platform::SocketIoClient client(options, queue);
    client.open();
    queue.drain();
    long before = residentKilobytes();
    std::int64_t refused = 0;
    for (auto _ : state) {
        for (int i = 0; i < eventsPerRound; ++i) {
            platform::JsonValue log { { "level", i % 144 }, { "difficulty", "Start" }, { "duration", 0 },
                { "status", "Pass" }, { "where", "" }, { "clientTime", nowMilliseconds() } };
            refused += client.emit("cs_level_log", log).ok() ? 0 : 1;
        }
        queue.drain();
    }
    long after = residentKilobytes();
    state.SetItemsProcessed(refused);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["rss_before_kB"] = static_cast<double>(before);
    state.counters["rss_growth_kB"] = static_cast<double>(after - before);
}

} // namespace

BENCHMARK(OurClientEmitsLevelLogs)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(NpmClientEmitsLevelLogs)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(OfflineEmitsAreRefusedInFlatMemory)->Iterations(50)->Unit(benchmark::kMillisecond);

// Reports the two rates side by side once both have run.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs) {
            auto found = run.counters.find("events/s");
            if (found == run.counters.end())
                continue;
            double seconds = run.GetAdjustedRealTime() / 1000.0; // Per iteration, in ms above.
            double rate = seconds > 0 ? eventsPerRound / seconds : 0;
            if (run.benchmark_name().find("OurClient") != std::string::npos)
                ourEventsPerSecond = rate;
            else if (run.benchmark_name().find("NpmClient") != std::string::npos)
                npmEventsPerSecond = rate;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (ourEventsPerSecond > 0 && npmEventsPerSecond > 0) {
        std::printf("level logs per second: ours %.0f, npm socket.io-client %.0f, ratio %.2f\n",
            ourEventsPerSecond, npmEventsPerSecond, ourEventsPerSecond / npmEventsPerSecond);
    }
    benchmark::Shutdown();
    return 0;
}
