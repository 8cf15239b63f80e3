/*
 * Turns the argument words into one CommandLine in a single left-to-right pass, then fills the
 * folders and the log path that were not given from the environment and built-in defaults. Shared
 * options land in fields of their own, while the caller's extra options are kept as name and text
 * for a later reader such as PlaySession::readOptions. The first bad word ends the parse with an
 * error, so a caller gets either a completed line or a message. The closing steps build on each
 * other and depend on their order.
 */
#include "app/CommandLine.h"

#include "app/NumberRange.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

// An unset variable reads the same as an empty one, so callers need only test empty(). The null
// check matters because a std::string must not be built from a null pointer.
std::string environment(char const* name)
{
    char const* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// With HOME=/home/u and no XDG_DATA_HOME this gives /home/u/.local/share/rhythm. With neither set,
// the folder is relative to the working directory.
std::string CommandLine::defaultDataDir()
{
    auto xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty())
        return xdg + "/rhythm";
    auto home = environment("HOME");
    if (!home.empty())
        return home + "/.local/share/rhythm";
    return ".rhythm";
}

platform::Result<CommandLine> CommandLine::parse(
    std::vector<std::string> const& args, std::vector<std::string> const& extraValueOptions)
{
    // Up to the largest whole number that a double holds exactly.
    NumberRange const frameCount { 0, 9007199254740992.0, true };
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto const& arg = args[i];
        // Moves the loop's own index on, so the word taken as a value is not looked at again as an
        // option; that is how "--timing-error -20" keeps its negative number. At the end of the
        // arguments it returns false and leaves both the index and the output as they were.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--json") {
            line.json = true;
        } else if (arg == "--realtime") {
            line.realtime = true;
        } else if (arg == "--desktop") {
            line.desktop = true;
        } else if (arg == "--data-dir" || arg == "--content-dir" || arg == "--log") {
            // An empty value is refused because an empty field means "not given" to the defaults
            // further down.
            if (!value(text) || text.empty())
                return platform::fail(arg + " needs a folder or file after it.");
            (arg == "--data-dir"             ? line.dataDir
                    : arg == "--content-dir" ? line.contentDir
                                             : line.logFile)
                = text;
        } else if (arg == "--frames") {
            // A missing word and an unreadable one both end up as nullopt and share one message.
            auto frames = value(text) ? frameCount.read(text) : std::nullopt;
            if (!frames)
                return platform::fail("--frames needs " + frameCount.describe("frames") + ".");
            // The range check has already ruled out fractions and anything above 2^53, so this
            // conversion is exact.
            line.frames = static_cast<long long>(*frames);
        } else if (arg == "--seconds") {
            // The default range takes fractions and has no upper bound short of a double's: 0.5
            // passes, -1 does not.
            auto seconds = value(text) ? NumberRange {}.read(text) : std::nullopt;
            if (!seconds)
                return platform::fail("--seconds needs " + NumberRange {}.describe("seconds") + ".");
            line.seconds = *seconds;
        } else if (std::find(extraValueOptions.begin(), extraValueOptions.end(), arg)
            != extraValueOptions.end()) {
            // Unlike the folder options, an empty value is accepted here; judging the text is left
            // to whoever reads the option.
            if (!value(text))
                return platform::fail(arg + " needs a value after it.");
            line.extraOptions.emplace_back(arg, text);
        } else if (arg.starts_with("--")) {
            // Only words with two dashes are refused. One like "-5" falls through and becomes the
            // command or an argument.
            return platform::fail("Unknown option " + arg + "; see rhythm --help.");
        } else if (line.command.empty()) {
            line.command = arg;
        } else {
            line.arguments.push_back(arg);
        }
    }
    // "rhythm desktop play ..." is "rhythm play ... --desktop".
    if (line.command == "desktop") {
        line.desktop = true;
        // Cleared first so that a lone "desktop" leaves no command, which means the default run,
        // now in a window. Otherwise the next word moves up: "desktop run file" becomes the
        // command "run" with the argument "file".
        line.command.clear();
        if (!line.arguments.empty()) {
            line.command = line.arguments.front();
            line.arguments.erase(line.arguments.begin());
        }
    }
    if (line.dataDir.empty())
        line.dataDir = environment("RHYTHM_DATA_DIR");
    // Reached with an empty field only when neither the option nor the variable gave a folder.
    if (line.dataDir.empty())
        line.dataDir = defaultDataDir();
    if (line.contentDir.empty())
        line.contentDir = environment("RHYTHM_CONTENT_DIR");
    // Must come after the data folder is settled, or the log path would start from an empty folder
    // name.
    if (line.logFile.empty())
        line.logFile = line.dataDir + "/rhythm.log";
    return line;
}

// Searches from the back, so the last of repeated options wins: "--song 3 --song 7" gives "7".
std::optional<std::string> CommandLine::extraOption(std::string const& name) const
{
    for (auto it = extraOptions.rbegin(); it != extraOptions.rend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return std::nullopt;
}

// An option that is to be read through extraOption has to be in the list handed to parse, which
// otherwise refuses it as unknown. The list is static, so the returned reference stays valid.
std::vector<std::string> const& CommandLine::commandValueOptions()
{
    static std::vector<std::string> const options { "--song", "--timing-error", "--skip", "--seed", "--keys",
        "--ads", "--telemetry-url" };
    return options;
}

// The defaults quoted in this text are typed by hand: song 55 and seed 1 repeat the starting
// values in PlaySession::readOptions and have to change with them.
std::string CommandLine::usage()
{
    return "Usage: rhythm [desktop] [options]        boot the game headless (or in a window with\n"
           "                                         --desktop) and print a summary\n"
           "       rhythm play [--song N] [options]  play song N's round with the input bot\n"
           "       rhythm run SCRIPT [options]       replay a script of timed actions (see README)\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR     persistent data and data folder (also RHYTHM_DATA_DIR;\n"
           "                     default $XDG_DATA_HOME/rhythm or ~/.local/share/rhythm)\n"
           "  --content-dir DIR  content files that override the generated pack (also RHYTHM_CONTENT_DIR)\n"
           "  --log FILE         the engine's log (default DIR/rhythm.log); warnings and errors\n"
           "                     also go to standard error\n"
           "  --json             print the closing summary as one JSON object\n"
           "  --realtime         pace the loop to the wall clock instead of running a virtual clock\n"
           "  --desktop          play in a window with sound, keyboard and mouse until it is closed\n"
           "                     (also: rhythm desktop); SDL_VIDEODRIVER / SDL_AUDIODRIVER=dummy\n"
           "                     run it without a display or sound\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of frames (default: 10 seconds when neither is given;\n"
           "                     play: until the round ends; run: S more seconds after the script)\n"
           "  --ads POLICY       the simulated ad service's behaviour (a policy name of the ad mediation)\n"
           "  --telemetry-url U  the telemetry server (also RHYTHM_TELEMETRY_URL)\n"
           "  --help             show this text\n"
           "\n"
           "play:\n"
           "  --song N           the song to play (default 55)\n"
           "  --timing-error MS  the bot presses this late (negative: early)\n"
           "  --skip SHARE       the bot leaves this share (0-1) of notes unpressed\n"
           "  --seed N           seed of the skipped notes' choice (default 1)\n"
           "  --keys FILE        replay timed keys (\"SECONDS down|up KEY\" per line) instead of the bot\n"
           "Exit code of play: 0 won, 3 lost, 1 the round did not begin, 2 a bad command line.\n";
}

} // namespace app
