// A few lines of each kind per window, the rest counted and reported in one line.
#include "platform/core/LogRepeatLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LogLevel;
using platform::LogRepeatLimit;

namespace {

// One call to admit together with the answer expected of it. The time comes from the case itself,
// in seconds, so nothing here waits on a real clock.
struct Line {
    LogLevel level;
    char const* kind;
    double at;
    bool admitted;
};

} // namespace

TEST(LogRepeatLimit, LetsAFewLinesOfEachKindInPerWindowAndCountsTheRest)
{
    struct Case {
        char const* name;
        std::vector<Line> lines; // Two of each kind per 10 s.
        std::vector<std::string> reportedBeforeFlush;
        std::vector<std::string> reportedByFlush;
    };
    // In the first case the lines at 0 and 1 fill the allowance of two, and those at 2 and 3.5 are
    // counted. The span reported runs from the window's first line to the last one left out, hence
    // 3.5 s and not 10 s. A line at exactly 10 already belongs to a new window.
    Case const cases[] = {
        { "the first of a window come in, the rest are counted",
            { { LogLevel::Warning, "A", 0, true }, { LogLevel::Warning, "A", 1, true },
                { LogLevel::Warning, "A", 2, false }, { LogLevel::Warning, "A", 3.5, false } },
            {}, { "A: 2 more left out of the log (over 3.5 s)" } },
        { "a window that is over is reported when the next line comes",
            { { LogLevel::Warning, "A", 0, true }, { LogLevel::Warning, "A", 1, true },
                { LogLevel::Warning, "A", 2, false }, { LogLevel::Warning, "A", 10, true } },
            { "A: 1 more left out of the log (over 2.0 s)" }, {} },
        { "a line of another kind reports it too, at the level of what was left out",
            { { LogLevel::Info, "A", 0, true }, { LogLevel::Info, "A", 0, true },
                { LogLevel::Info, "A", 1, false }, { LogLevel::Warning, "B", 12, true } },
            { "A: 1 more left out of the log (over 1.0 s)" }, {} },
        { "kinds are counted apart",
            { { LogLevel::Warning, "A", 0, true }, { LogLevel::Warning, "A", 0, true },
                { LogLevel::Warning, "B", 0, true }, { LogLevel::Warning, "A", 0, false } },
            {}, { "A: 1 more left out of the log (over 0.0 s)" } },
        { "windows that left nothing out say nothing",
            { { LogLevel::Warning, "A", 0, true }, { LogLevel::Warning, "A", 30, true } }, {}, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        LogRepeatLimit limit(2, 10);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            auto const& line = c.lines[i];
            // An EXPECT, so that after a wrong answer the remaining lines still reach the limiter
            // and the reports below can be compared too.
            EXPECT_EQ(limit.admit(line.level, line.kind, line.at), line.admitted) << "line " << i;
        }
        auto texts = [&] {
            std::vector<std::string> result;
            for (auto const& entry : log.entries())
                result.push_back(entry.text);
            return result;
        };
        EXPECT_EQ(texts(), c.reportedBeforeFlush);
        // What is left out has the level of the case's first line. In the case with two kinds the
        // report for A must be Info, although the Warning for B set it off.
        for (auto const& entry : log.entries())
            EXPECT_EQ(entry.level, c.lines.front().level);
        // Emptied so that the next comparison sees what flush adds and nothing from before.
        log.clear();
        limit.flush();
        EXPECT_EQ(texts(), c.reportedByFlush);
        log.clear();
        // The first flush must have used up the counts, so a second one has nothing to say.
        limit.flush();
        EXPECT_TRUE(texts().empty()) << "reported once";
    }
}
