// main.cpp: the rhythm executable: reads the command line, starts the boot scene and runs it headless or in a
// window.
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "content/ContentSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"

#if RHYTHM_DESKTOP
#include "platform/backends/desktop/DesktopBackend.h"
#endif

#include <iostream>

namespace {

// Media providers, the content pack, the settings assets and the scenes, boot scene first.
void configureEngine(platform::Engine& engine) { content::ContentSetup::configure(engine); }

void startBootScene(platform::Engine& engine)
{
    configureEngine(engine);
    if (engine.sceneRegistry().count() > 0)
        platform::Scenes::load(0);
    else
        platform::Log::info("No boot scene is registered: running an empty scene.");
}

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
    return app::Runner::run(line, startBootScene);
}
