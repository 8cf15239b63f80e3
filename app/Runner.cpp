/*
 * Carries one run of the engine from the command line to the exit code. The log sink goes up
 * before the backend and engine are made and comes down after the engine is destroyed, so messages
 * from both startup and teardown reach the log. Frames run until a quit request, the caller's done
 * function or a limit ends the loop. The figures for the summary are copied out while the engine
 * still exists, then printed, unless the caller's report takes over the output and the exit code.
 */
#include "app/Runner.h"

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace app {

namespace {

// Shared between the sink and the run. The counters are atomic because the sink raises them before
// it takes the mutex, and the mutex guards the writing.
struct LogFile {
    std::mutex mutex;
    std::ofstream stream;
    std::atomic<int> warnings { 0 };
    std::atomic<int> errors { 0 };
};

char const* levelName(platform::LogLevel level)
{
    switch (level) {
    case platform::LogLevel::Info:
        return "info";
    case platform::LogLevel::Warning:
        return "warning";
    case platform::LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the three levels, which is then labelled as info.
    return "info";
}

Runner::OpenBackend& desktopBackend()
{
    // Built on first use and empty until a backend is installed, which is how run() tells that
    // there is none.
    static Runner::OpenBackend open;
    return open;
}

struct Summary {
    std::uint64_t frames { 0 };
    double gameSeconds { 0 };
    double realSeconds { 0 };
    std::string scene;
};

} // namespace

void Runner::setDesktopBackend(OpenBackend open)
{
    desktopBackend() = std::move(open);
}

// Returns 2 when --desktop has no backend, 1 when the data folder or the backend fails, otherwise
// the report's code or 0.
int Runner::run(CommandLine const& line, Start start, Done done, Report report)
{
    if (line.desktop && !desktopBackend()) {
        std::cerr << "rhythm: this build has no desktop backend (SDL2 and SDL2_ttf were not found when "
                     "it was built).\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(line.dataDir, error);
    if (error) {
        std::cerr << "rhythm: the data folder " << line.dataDir << " cannot be created: " << error.message()
                  << '\n';
        return 1;
    }
    // A bare file name such as "run.log" has an empty parent path, so there is no folder to make.
    // A failure here is not fatal: the run goes on without the file if it cannot be opened.
    auto logFolder = std::filesystem::path(line.logFile).parent_path();
    if (!logFolder.empty())
        std::filesystem::create_directories(logFolder, error);

    LogFile log;
    log.stream.open(line.logFile, std::ios::out | std::ios::trunc);
    if (!log.stream)
        std::cerr << "rhythm: the log file " << line.logFile
                  << " cannot be opened; logging to standard error only.\n";
    // The log file keeps each line as written; a person at a terminal sees its colour tags as colours.
    auto const colours
        = isatty(STDERR_FILENO) ? platform::TerminalColours::On : platform::TerminalColours::Off;
    // The sink holds a reference to the local log, so it has to be removed before this function
    // returns, on the failed backend's path as well.
    int sink = platform::Log::addSink([&log, colours](platform::LogEntry const& entry) {
        if (entry.level == platform::LogLevel::Warning)
            ++log.warnings;
        if (entry.level == platform::LogLevel::Error)
            ++log.errors;
        // One lock covers both the file and the terminal, so lines logged from different threads
        // do not mix.
        std::lock_guard lock(log.mutex);
        if (log.stream)
            log.stream << levelName(entry.level) << ": " << entry.text << '\n' << std::flush;
        if (entry.level != platform::LogLevel::Info)
            std::cerr << levelName(entry.level) << ": " << platform::Log::forTerminal(entry.text, colours)
                      << '\n';
    });

    Summary summary;
    {
        platform::EngineOptions options;
        options.persistentDataPath = line.dataDir;
        options.dataPath = line.dataDir;
        options.contentPath = line.contentDir;
        if (line.desktop) {
            // Opened after the log, so that what the window and the sound device say is kept.
            auto opened = desktopBackend()();
            if (!opened) {
                platform::Log::error(opened.error().message);
                platform::Log::removeSink(sink);
                return 1;
            }
            options.backend = std::move(opened.value());
        } else {
            options.backend = std::make_unique<platform::HeadlessBackend>(
                line.realtime ? platform::Pacing::RealTime : platform::Pacing::Virtual);
        }
        platform::Engine engine(std::move(options));
        if (start)
            start(engine);

        // With --seconds 5 the limit is 5, with neither option 10. With --frames alone the 0 is
        // never compared, because the frame count decides first; it also decides when both are
        // given.
        double limitSeconds = line.seconds.value_or(line.frames ? 0 : 10.0);
        // A person at a window plays until they close it.
        bool const untilClosed = line.desktop && !line.frames && !line.seconds;
        // Asked before the first frame too, so a done function that is true at once gives a run of
        // no frames. It may do work of its own, so it is called once per check, and not after a
        // quit request.
        auto finished = [&] {
            if (engine.quitRequested() || (done && done(engine)))
                return true;
            if (untilClosed)
                return false;
            if (line.frames)
                return engine.time().frameCount() >= static_cast<std::uint64_t>(*line.frames);
            // The small margin keeps rounding in the summed frame times from costing an extra
            // frame: 9.9999999999 counts as 10.
            return engine.time().unscaledTime() + 1e-9 >= limitSeconds;
        };
        while (!finished())
            engine.runFrame();

        summary.frames = engine.time().frameCount();
        summary.gameSeconds = engine.time().time();
        summary.realSeconds = engine.time().realtimeSinceStartup();
        summary.scene = engine.activeSceneName();
        engine.quit();
    }
    platform::Log::removeSink(sink);

    if (report)
        return report(line);
    if (line.json) {
        nlohmann::json object {
            { "frames", summary.frames },
            { "gameSeconds", summary.gameSeconds },
            { "realSeconds", summary.realSeconds },
            { "scene", summary.scene },
            { "realtime", line.realtime || line.desktop },
            { "warnings", log.warnings.load() },
            { "errors", log.errors.load() },
            { "log", line.logFile },
        };
        std::cout << object.dump() << '\n';
    } else {
        char text[512];
        // The text is cut at 511 characters if a scene name or log path is very long. The cast
        // matches %llu whatever type the 64-bit count has.
        std::snprintf(text, sizeof text,
            "rhythm: %llu frames, %.2f s of game time, scene \"%s\", %d warnings, %d errors (log: %s)",
            static_cast<unsigned long long>(summary.frames), summary.gameSeconds, summary.scene.c_str(),
            log.warnings.load(), log.errors.load(), line.logFile.c_str());
        std::cout << text << '\n';
    }
    return 0;
}

} // namespace app
