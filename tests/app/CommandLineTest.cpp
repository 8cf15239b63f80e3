// The options every rhythm command shares: values, environment fallbacks, and refusals.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentVariable {
public:
    // Copies the old value into a string before changing anything, because a later setenv or
    // unsetenv may invalidate the pointer getenv returned. A null value removes the variable for
    // the test instead of setting it.
    EnvironmentVariable(char const* name, char const* value)
        : m_name(name)
    {
        if (char const* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Guards on one variable must unwind in reverse order of construction, which scope exit
    // ensures: in the fallback test noXdg first puts back "/home/u/.data", then xdg restores what
    // was there before the test.
    ~EnvironmentVariable()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Held as a pointer, not a copy, so the name must outlive the guard; the tests pass string
    // literals.
    char const* m_name;
    // Empty when the variable was unset, which differs from set to an empty string: the destructor
    // then unsets it again.
    std::optional<std::string> m_old;
};

} // namespace

TEST(CommandLine, ReadsTheSharedOptionsAndTheCommand)
{
    // The second argument declares further options that take a value. "song" stands between
    // options and still has to come out as the command's argument.
    auto line
        = app::CommandLine::parse({ "play", "--data-dir", "/tmp/d", "--json", "--frames", "12", "song",
                                      "--realtime", "--telemetry-url", "http://x/", "--seconds", "1.5" },
            { "--telemetry-url" });
    ASSERT_TRUE(line.ok()) << line.error().message;
    EXPECT_EQ(line->command, "play");
    EXPECT_EQ(line->arguments, (std::vector<std::string> { "song" }));
    EXPECT_EQ(line->dataDir, "/tmp/d");
    // No --log is given, so the path follows from the data folder: "/tmp/d" gives
    // "/tmp/d/rhythm.log".
    EXPECT_EQ(line->logFile, "/tmp/d/rhythm.log");
    EXPECT_TRUE(line->json);
    EXPECT_TRUE(line->realtime);
    EXPECT_EQ(line->frames, 12);
    EXPECT_EQ(line->seconds, 1.5);
    EXPECT_EQ(line->extraOption("--telemetry-url"), "http://x/");
}

TEST(CommandLine, FallsBackToTheEnvironmentThenTheUsersDataHome)
{
    {
        // The inner block ends these guards before the next step sets up its own environment.
        EnvironmentVariable data("RHYTHM_DATA_DIR", "/srv/rhythm");
        EnvironmentVariable content("RHYTHM_CONTENT_DIR", "/srv/content");
        auto line = app::CommandLine::parse({});
        ASSERT_TRUE(line.ok());
        EXPECT_EQ(line->dataDir, "/srv/rhythm");
        EXPECT_EQ(line->contentDir, "/srv/content");
        auto explicitDir = app::CommandLine::parse({ "--data-dir", "/mine" });
        EXPECT_EQ(explicitDir->dataDir, "/mine") << "the option wins over the environment";
    }
    // The data folder variable has to be cleared first, since it ranks above XDG_DATA_HOME and a
    // value from the developer's shell would hide the fallback.
    EnvironmentVariable data("RHYTHM_DATA_DIR", nullptr);
    EnvironmentVariable xdg("XDG_DATA_HOME", "/home/u/.data");
    // --log leaves the data folder alone, which still comes from XDG_DATA_HOME with "/rhythm"
    // added.
    EXPECT_EQ(app::CommandLine::parse({ "--log", "/tmp/run.log" })->dataDir, "/home/u/.data/rhythm");
    // With this cleared too, only HOME is left, and the default becomes its ".local/share/rhythm".
    EnvironmentVariable noXdg("XDG_DATA_HOME", nullptr);
    EnvironmentVariable home("HOME", "/home/u");
    EXPECT_EQ(app::CommandLine::defaultDataDir(), "/home/u/.local/share/rhythm");
}

TEST(CommandLine, RefusesUnknownOptionsAndBadValues)
{
    struct Case {
        char const* name;
        std::vector<std::string> args;
    };
    // Twenty nines are about 1e20, above the unsigned 64-bit limit of about 1.8e19, and 1e400
    // exceeds the largest double, about 1.8e308. "1s" and "2.5" start with a valid number, so
    // reading just a leading part would wrongly accept them.
    Case const cases[] = {
        { "unknown option", { "--fast" } },
        { "missing folder", { "--data-dir" } },
        { "negative frames", { "--frames", "-3" } },
        { "frames not a number", { "--frames", "ten" } },
        { "seconds not a number", { "--seconds", "1s" } },
        { "negative seconds", { "--seconds", "-1" } },
        { "frames beyond a 64-bit count", { "--frames", "99999999999999999999" } },
        { "fractional frames", { "--frames", "2.5" } },
        { "endless seconds", { "--seconds", "inf" } },
        { "seconds not a number at all", { "--seconds", "nan" } },
        { "seconds beyond a double", { "--seconds", "1e400" } },
        { "option of a later command not declared", { "--telemetry-url", "http://x/" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // No extra options are declared here, which is why --telemetry-url is refused although it
        // has a value.
        auto line = app::CommandLine::parse(c.args);
        EXPECT_FALSE(line.ok());
    }
    EXPECT_NE(app::CommandLine::usage().find("--content-dir"), std::string::npos);
}

TEST(CommandLine, ChoosesTheDesktopByOptionOrByCommand)
{
    struct Case {
        char const* name;
        std::vector<std::string> args;
        bool desktop;
        std::string command;
        std::vector<std::string> arguments;
    };
    // "desktop" counts as a switch only as the first word: { "desktop", "play", "55" } gives the
    // command "play", while { "play", "desktop" } keeps it as an argument. Alone, it leaves the
    // command empty.
    Case const cases[] = {
        { "headless by default", { "play", "55" }, false, "play", { "55" } },
        { "option", { "play", "--desktop", "55" }, true, "play", { "55" } },
        { "command alone", { "desktop", "--frames", "3" }, true, "", {} },
        { "command before another", { "desktop", "play", "55" }, true, "play", { "55" } },
        { "a later word is an argument", { "play", "desktop" }, false, "play", { "desktop" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = app::CommandLine::parse(c.args);
        // Stops the test on a refusal, since the checks below read the parsed value.
        ASSERT_TRUE(line.ok()) << line.error().message;
        EXPECT_EQ(line->desktop, c.desktop);
        EXPECT_EQ(line->command, c.command);
        EXPECT_EQ(line->arguments, c.arguments);
    }
}

TEST(CommandLine, TakesThePlayAndRunOptions)
{
    auto line = app::CommandLine::parse(
        { "play", "--song", "12", "--timing-error", "-30", "--skip", "0.25", "--ads", "none",
            "--telemetry-url", "http://127.0.0.1:9/publish/", "--json" },
        app::CommandLine::commandValueOptions());
    ASSERT_TRUE(line.ok()) << line.error().message;
    EXPECT_EQ(line->command, "play");
    EXPECT_EQ(line->extraOption("--song"), "12");
    // A value may begin with a dash: "-30" belongs to --timing-error and is kept as text, not
    // converted here.
    EXPECT_EQ(line->extraOption("--timing-error"), "-30");
    EXPECT_EQ(line->extraOption("--skip"), "0.25");
    EXPECT_EQ(line->extraOption("--ads"), "none");
    EXPECT_EQ(line->extraOption("--telemetry-url"), "http://127.0.0.1:9/publish/");
    EXPECT_TRUE(line->json);

    auto script = app::CommandLine::parse(
        { "run", "demo.txt", "--seconds", "2" }, app::CommandLine::commandValueOptions());
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script->arguments, std::vector<std::string> { "demo.txt" });
    // A declared option at the end of the line has no value to take, so the parse fails.
    EXPECT_FALSE(app::CommandLine::parse({ "play", "--song" }, app::CommandLine::commandValueOptions()).ok());
}
