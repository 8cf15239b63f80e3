// Runner.h: one headless run of the engine as every rhythm command makes it: log, engine, frames, summary.
#pragma once

#include "app/CommandLine.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class Runner {
public:
    // Called with the new engine before the first frame: register scenes and providers, load the
    // first scene, start whatever the command drives.
    using Start = std::function<void(platform::Engine&)>;
    // Asked after every frame; true ends the run early (a script that finished, for example).
    using Done = std::function<bool(platform::Engine&)>;
    // Opens the window backend that --desktop runs on.
    using OpenBackend = std::function<platform::Result<std::unique_ptr<platform::Backend>>()>;
    // Prints the command's own outcome in place of the run summary, once the engine is gone;
    // returns the exit code.
    using Report = std::function<int(CommandLine const&)>;

    // Opens the log (file, and standard error for warnings and errors, their colour tags shown as
    // colours on a terminal and left out elsewhere), runs frames until the --frames or --seconds
    // limit (10 s when neither is given), a quit request or done(), tears
    // the engine down and prints the summary (or runs report). Returns the process's exit code.
    // With --desktop the run is on the desktop backend and, without a limit, lasts until the
    // window is closed.
    static int run(CommandLine const& line, Start start, Done done = {}, Report report = {});

    // The executable installs the desktop backend where it was built; empty: none in this build.
    static void setDesktopBackend(OpenBackend open);
};

} // namespace app
