// Regular expressions: the toolkit's patterns, ASCII classes, look-behind and $n replacement.
#include "platform/data/Regex.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

using platform::Regex;
using platform::RegexCase;

// Each case searches for a digit anchored at the start, so a digit later in the text ("Stars 3")
// or no text at all gives no match.
TEST(Regex, MatchesALeadingDigitInAsciiOnly)
{
    struct Case {
        const char* text;
        bool matches;
    };
    // The last case begins with the two UTF-8 bytes of an Arabic-Indic digit, which a
    // Unicode-aware \d would accept.
    Case const cases[]
        = { { "3 Stars", true }, { "Stars 3", false }, { "", false }, { "\xD9\xA3 Arabic three", false } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Regex::isMatch(c.text, R"(^\d)"), c.matches);
    }
}

TEST(Regex, StripsPunctuationNonAsciiAndPossessiveS)
{
    // The first alternative removes a character that is no letter, digit or space; the second
    // removes an s right behind a quote. The look-behind sees the original text, so in "Player's"
    // the s still goes after its quote has been matched.
    auto regex = Regex::compile(R"((?:[^a-z0-9 ]|(?<=['"])s))", RegexCase::Insensitive);
    ASSERT_TRUE(regex);
    struct Case {
        const char* text;
        const char* stripped;
    };
    // In "Rock'n'Roll" the n stays, because only an s is dropped behind a quote. The "5" is a
    // literal of its own, since \xB0 followed by 5 would be read as one longer hex escape.
    Case const cases[] = {
        { "Rock'n'Roll", "RocknRoll" },
        { "Player's Song", "Player Song" },
        { "\"s\" and 's'", " and " },
        { "Caf\xC3\xA9 N\xC2\xB0"
          "5",
            "Caf N5" }, // Non-ASCII letters and signs go whole.
        { "MiXeD 123", "MiXeD 123" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(regex->replaceAll(c.text, ""), c.stripped);
    }
}

TEST(Regex, SplitsCamelCaseWithGroupReferences)
{
    // "dM" becomes "d M" and "cV" becomes "c V"; the capital at the very start has no small letter
    // before it.
    EXPECT_EQ(Regex::replace("BackgroundMusicVolume", "([a-z])([A-Z])", "$1 $2"), "Background Music Volume");
    EXPECT_EQ(Regex::replace("ABC", "([a-z])([A-Z])", "$1 $2"), "ABC");
    // The optional (x) takes no part in the match, and $$ writes one plain dollar sign.
    EXPECT_EQ(Regex::replace("a1", "(a)(x)?1", "[$2|$1|$$]"), "[|a|$]"); // An unset group gives "".
}

TEST(Regex, InvalidPatternsFailClearly)
{
    auto regex = Regex::compile("(unclosed");
    ASSERT_FALSE(regex);
    // The error quotes the pattern, so a log line shows which one was bad.
    EXPECT_NE(regex.error().message.find("(unclosed"), std::string::npos);
    // isMatch returns a plain bool with no room for an error, so a reversed range throws instead.
    EXPECT_THROW(Regex::isMatch("x", "[z-a]"), platform::FormatError);
}

TEST(Regex, CachesCompiledPatterns)
{
    // The same pattern is asked for twice with the same options, and both results must be usable.
    auto first = Regex::compile("a+b", RegexCase::Insensitive);
    auto second = Regex::compile("a+b", RegexCase::Insensitive);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(second->matches("xAAB"));
    EXPECT_FALSE(Regex::compile("a+b")->matches("xAAB")); // Options are part of the key.
}
