// main.cpp: the rhythm executable: reads the command line and runs the boot scene headless or in a
// window, plainly, playing one song's round (play) or replaying a script of actions (run).
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "app/ActionScript.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/PlaySession.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AdPolicy.h"
#include "platform/services/Services.h"

#if RHYTHM_DESKTOP
#include "platform/backends/desktop/DesktopBackend.h"
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Null unless --ads was given. It points into a local of main(), which outlives the run, and lets
// startBootScene stay a plain function that all three kinds of run can pass on.
std::string const* adPolicy = nullptr;

// The game's start as every run makes it, with the ad service's chosen behaviour.
void startBootScene(platform::Engine& engine)
{
    app::GameBoot::start(engine);
    if (adPolicy) {
        // Chosen only after the game's start. A refusal is logged as an error and the run goes on.
        if (auto chosen = platform::Services::adMediation().selectPolicy(*adPolicy); !chosen)
            platform::Log::error("--ads: " + chosen.error().message);
    }
}

// Gives nullopt when the file cannot be opened; an empty file gives an empty string. Binary mode
// keeps the bytes as they are.
std::optional<std::string> readFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns 2, so that a caller can print the message and leave with the exit code in one statement.
int fail(std::string const& message)
{
    std::cerr << "rhythm: " << message << '\n';
    return 2;
}

// Takes its own copy of the line because it may fill in a time limit. Exit codes: 0 for a won
// round, 3 for one entered but not won, 1 for one never entered, 2 for unusable options or key
// files.
int play(app::CommandLine line)
{
    auto options = app::PlaySession::readOptions(line);
    if (!options)
        return fail(options.error().message);
    auto& bot = options->bot;
    if (auto keys = line.extraOption("--keys")) {
        auto text = readFile(*keys);
        if (!text)
            return fail("the key file " + *keys + " cannot be read.");
        auto parsed = app::RoundBot::parseKeys(*text);
        if (!parsed)
            return fail(parsed.error().message);
        // Once keys are set, the bot replays them in place of its own presses.
        bot.keys = std::move(parsed.value());
    }
    // The round ends by itself; the session gives up on one that does not.
    if (!line.seconds && !line.frames)
        line.seconds = 3600;
    // The session is a local here and outlives the engine, so the report can still read its
    // outcome after the engine is gone.
    app::PlaySession session(options->song, std::move(bot));
    return app::Runner::run(
        line, startBootScene,
        [&session](platform::Engine& engine) {
            app::GameBoot::settleWorkers(engine);
            return session.step(engine);
        },
        [&session](app::CommandLine const& used) {
            auto const& outcome = session.outcome();
            if (used.json)
                std::cout << outcome.toJson().dump() << '\n';
            else
                std::cout << outcome.toText();
            if (!outcome.entered)
                return 1;
            return outcome.won() ? 0 : 3;
        });
}

// Drives the game from a script file. The script is read and parsed in full before the engine
// starts, so a mistake in it ends the command with 2 and no frames run.
int run(app::CommandLine line)
{
    if (line.arguments.size() != 1)
        return fail("run needs one script file: rhythm run SCRIPT.");
    auto text = readFile(line.arguments.front());
    if (!text)
        return fail("the script " + line.arguments.front() + " cannot be read.");
    auto parsed = app::ActionScript::parse(*text);
    if (!parsed)
        return fail(parsed.error().message);
    app::ActionScript script = std::move(parsed.value());
    // The script runs to its end, then --seconds more (none unless asked).
    double const after = line.seconds.value_or(0);
    // Negative while the script is still running; afterwards the game time at which the run ends.
    // A script that finishes at 12 s with --seconds 3 sets it to 15.
    double doneAt = -1;
    // From here on the field is the runner's upper limit, so the user's own value had to be read
    // first. A --frames limit still comes before it.
    line.seconds = app::ActionScript::longestSeconds;
    return app::Runner::run(line, startBootScene, [&](platform::Engine& engine) {
        app::GameBoot::settleWorkers(engine);
        // The sign test comes first so that a finished script is not stepped again during the
        // extra seconds.
        if (doneAt < 0 && script.step(engine))
            doneAt = engine.time().unscaledTime() + after;
        return doneAt >= 0 && engine.time().unscaledTime() + 1e-9 >= doneAt;
    });
}

#if RHYTHM_DESKTOP
// Hands the desktop backend over as a pointer to the base class, the type the runner's opener has
// to return, and passes an opening error on unchanged.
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
    // Must come before any run, since the runner turns --desktop down while no backend is
    // installed.
    app::Runner::setDesktopBackend(openWindow);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::CommandLine::parse(args, app::CommandLine::commandValueOptions());
    if (!parsed)
        return fail(parsed.error().message);
    auto const& line = parsed.value();
    if (line.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    // Stays in main's outer scope because adPolicy will point at the string inside it until the
    // run is over.
    auto ads = line.extraOption("--ads");
    if (ads) {
        auto const names = platform::AdPolicy::names();
        // Checked before the engine starts, so a misspelt policy ends with exit code 2 and a list
        // of the known names instead of an error in the log.
        if (std::find(names.begin(), names.end(), *ads) == names.end()) {
            std::string known;
            for (auto const& name : names)
                known += (known.empty() ? "\"" : ", \"") + name + "\"";
            return fail("--ads: unknown policy \"" + *ads + "\"; the policies are " + known + ".");
        }
        adPolicy = &*ads;
    }
    // The option wins over the environment variable, and a variable set to an empty string counts
    // as not set.
    if (auto url = line.extraOption("--telemetry-url"))
        NetMonobehavior::SetServerUrl(*url);
    else if (char const* fromEnvironment = std::getenv("RHYTHM_TELEMETRY_URL");
             fromEnvironment && *fromEnvironment)
        NetMonobehavior::SetServerUrl(fromEnvironment);
    if (line.command == "play")
        return play(line);
    if (line.command == "run")
        return run(line);
    if (!line.command.empty())
        return fail("unknown command \"" + line.command + "\"; see rhythm --help.");
    // With no command the boot scene runs up to the runner's usual limits, and settleWorkers
    // itself serves as the done function, called at every check.
    return app::Runner::run(line, startBootScene, app::GameBoot::settleWorkers);
}
