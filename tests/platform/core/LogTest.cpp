// Log lines for a terminal: the system's colour tags as terminal colours, or left out.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using platform::Log;
using platform::TerminalColours;

TEST(Log, ColourTagsBecomeTerminalColoursOrAreLeftOut)
{
    struct Case {
        char const* text;
        char const* plain;
        char const* coloured;
    };
    Case const cases[] {
        { "<color=#0092cc>QueltaSDK: Not online</color>", "QueltaSDK: Not online",
            "\x1b[38;2;0;146;204mQueltaSDK: Not online\x1b[39m" },
        // Alpha digits count for nothing on a terminal; hex digits in either case.
        { "a <color=#FF0000ff>red</color> b", "a red b", "a \x1b[38;2;255;0;0mred\x1b[39m b" },
        // Nested: the outer colour comes back after the inner one.
        { "<color=#779933>x<color=#000000>y</color>z</color>", "xyz",
            "\x1b[38;2;119;153;51mx\x1b[38;2;0;0;0my\x1b[38;2;119;153;51mz\x1b[39m" },
        // Left open: the colour ends with the line.
        { "<color=#0092cc>Send --- Exception: ", "Send --- Exception: ",
            "\x1b[38;2;0;146;204mSend --- Exception: \x1b[39m" },
        // Anything else stays as written.
        { "<b>x</b> <color=red>y</color> <color=#12345>z 1 < 2 </color>",
            "<b>x</b> <color=red>y</color> <color=#12345>z 1 < 2 </color>",
            "<b>x</b> <color=red>y</color> <color=#12345>z 1 < 2 </color>" },
        { "{\"json\":\"<color=#\"}", "{\"json\":\"<color=#\"}", "{\"json\":\"<color=#\"}" },
        { "", "", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Log::forTerminal(c.text, TerminalColours::Off), c.plain);
        EXPECT_EQ(Log::forTerminal(c.text, TerminalColours::On), c.coloured);
    }
}
