// CommandLine.h: the options every rhythm command shares, and the command with its own arguments.
#pragma once

#include "platform/core/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    std::string command; // Empty: the default headless run.
    std::vector<std::string> arguments; // After the command, options removed.

    std::string
        dataDir; // --data-dir, else RHYTHM_DATA_DIR, else $XDG_DATA_HOME/rhythm or ~/.local/share/rhythm.
    std::string contentDir; // --content-dir, else RHYTHM_CONTENT_DIR; empty for none.
    std::string logFile; // --log; empty means dataDir/rhythm.log.
    bool json { false };
    bool realtime { false };
    // --desktop, or the command "desktop" before any other: a window with sound and keyboard.
    bool desktop { false };
    bool help { false };
    std::optional<long long> frames; // --frames N
    std::optional<double> seconds; // --seconds S
    // Options a command declared as its own (--name value), in order; see parse().
    std::vector<std::pair<std::string, std::string>> extraOptions;

    // Unknown options fail with a message naming them. extraValueOptions are further
    // "--name value" options that later commands accept (such as "--telemetry-url").
    [[nodiscard]] static platform::Result<CommandLine> parse(
        std::vector<std::string> const& args, std::vector<std::string> const& extraValueOptions = {});
    std::optional<std::string> extraOption(std::string const& name) const;
    // The "--name value" options of the play and run commands, for parse().
    static std::vector<std::string> const& commandValueOptions();

    // The text of --help.
    static std::string usage();
    // The default data folder from the environment.
    static std::string defaultDataDir();
};

} // namespace app
