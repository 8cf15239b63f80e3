// Regex.h: regular expressions over UTF-8 text (PCRE2), with look-behind and $n replacements.
#pragma once

#include "platform/core/Result.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// How a pattern is compiled. Character classes and escapes are ASCII-only in every case: \d, \w,
// \s and [a-z] never take non-ASCII letters or digits (no Unicode properties), so [^a-z0-9 ]
// matches every non-ASCII character. NOTE: case-insensitive matching folds ASCII letters; with
// UTF-8 text PCRE2 also folds the few non-ASCII characters whose simple case folding lands on an
// ASCII letter (KELVIN SIGN to k, LONG S to s).
enum class RegexCase { Sensitive, Insensitive };

class Regex {
public:
    // Compiles a pattern (UTF-8). An invalid pattern fails with PCRE2's message and the offset.
    // Compiled patterns are cached by pattern and options, so compiling one twice is cheap.
    [[nodiscard]] static Result<Regex> compile(
        std::string_view pattern, RegexCase caseMode = RegexCase::Sensitive);

    // True when the pattern matches somewhere in the text.
    bool matches(std::string_view text) const;

    // Replaces every non-overlapping match. In the replacement, $1..$99 (or ${name}) stand for
    // groups, $0 for the whole match and $$ for a dollar; a group that did not take part gives "".
    std::string replaceAll(std::string_view text, std::string_view replacement) const;

    // Convenience forms that compile through the cache and throw platform::FormatError on an
    // invalid pattern (a pattern is program text, so a bad one is a bug).
    static bool isMatch(
        std::string_view text, std::string_view pattern, RegexCase caseMode = RegexCase::Sensitive);
    static std::string replace(std::string_view text, std::string_view pattern, std::string_view replacement,
        RegexCase caseMode = RegexCase::Sensitive);

    std::string const& pattern() const { return m_pattern; }

    struct Compiled;

private:
    Regex(std::shared_ptr<Compiled const> compiled, std::string pattern);

    std::shared_ptr<Compiled const> m_compiled;
    std::string m_pattern;
};

} // namespace platform
