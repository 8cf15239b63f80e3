// main.cpp: the rhythm executable: reads the command line, starts the boot scene and runs it headless or in a
// window.
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/Runner.h"

#if RHYTHM_DESKTOP
#include "platform/backends/desktop/DesktopBackend.h"
#endif

#include <iostream>

namespace {

#if RHYTHM_DESKTOP
platform::Result<std::unique_ptr<platform::Backend>> openWindow()
{
    auto opened = platform::DesktopBackend::open();
    if (!opened)
        return opened.error();
    return std::unique_ptr<platform::Backend>(std::move(opened.value()));
}
#endif

} // namespace

int main(int argc, char** argv)
{
#if RHYTHM_DESKTOP
    app::Runner::setDesktopBackend(openWindow);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::CommandLine::parse(args);
    if (!parsed) {
        std::cerr << "rhythm: " << parsed.error().message << '\n';
        return 2;
    }
    auto const& line = parsed.value();
    if (line.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    if (!line.command.empty()) {
        std::cerr << "rhythm: unknown command \"" << line.command << "\"; see rhythm --help.\n";
        return 2;
    }
    return app::Runner::run(line, app::GameBoot::start, app::GameBoot::settleWorkers);
}
