// Regex.cpp: PCRE2 (8-bit, UTF) compilation with a cache, matching and $n substitution.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/data/Regex.h"

#include "platform/core/Errors.h"

#include <pcre2.h>

#include <map>
#include <mutex>

namespace platform {

// Compiles patterns with PCRE2, shares them through a process-wide cache, and runs matches and
// substitutions on them. A Compiled owns its PCRE2 code and frees it when the last shared pointer
// goes. The static forms go through compile() and turn its error result into a FormatError, then
// call the member functions.
struct Regex::Compiled {
    pcre2_code* code { nullptr };
    ~Compiled() { pcre2_code_free(code); }
};

namespace {

// Lets unique_ptr release the match data on every exit, including the throws in replaceAll.
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

std::mutex cacheMutex;
// Entries are never removed, so a compiled pattern lives as long as the program. The case mode is
// part of the key: one pattern used both ways has two entries.
std::map<std::pair<std::string, RegexCase>, std::shared_ptr<Regex::Compiled const>, std::less<>> cache;

std::string errorText(int code)
{
    PCRE2_UCHAR buffer[256] {};
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<char const*>(buffer);
}

} // namespace

Regex::Regex(std::shared_ptr<Compiled const> compiled, std::string pattern)
    : m_compiled(std::move(compiled))
    , m_pattern(std::move(pattern))
{
}

Result<Regex> Regex::compile(std::string_view pattern, RegexCase caseMode)
{
    // Held across lookup, compilation and insertion, so two threads asking for the same new
    // pattern compile it once.
    std::lock_guard lock(cacheMutex);
    auto key = std::make_pair(std::string(pattern), caseMode);
    if (auto found = cache.find(key); found != cache.end())
        return Regex(found->second, key.first);

    // UTF mode without PCRE2_UCP: the text is UTF-8, but \d, \w and classes stay ASCII.
    std::uint32_t options = PCRE2_UTF;
    if (caseMode == RegexCase::Insensitive)
        options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
        &errorCode, &errorOffset, nullptr);
    // Failures are not cached; an invalid pattern is compiled again on each request.
    if (!code)
        return fail("invalid regular expression \"" + std::string(pattern) + "\" at offset "
            + std::to_string(errorOffset) + ": " + errorText(errorCode));
    auto compiled = std::make_shared<Compiled>();
    compiled->code = code;
    cache.emplace(key, compiled);
    return Regex(std::move(compiled), key.first);
}

bool Regex::matches(std::string_view text) const
{
    // Match data is written during matching, so each call creates its own while the compiled code
    // stays shared and unchanged.
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(m_compiled->code, nullptr));
    int const result = pcre2_match(
        m_compiled->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(), nullptr);
    // Invalid UTF-8 in the text is an error code here, read as no match.
    return result >= 0;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const
{
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(m_compiled->code, nullptr));
    // PCRE2_SUBSTITUTE_UNSET_EMPTY: a group that took no part gives "", as $n does elsewhere.
    std::uint32_t const options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH
        | PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_UNKNOWN_UNSET;
    // A first guess that avoids a second pass for modest growth. Ten "a" characters each replaced
    // by "xyz" get 10 + 3 + 16 = 29 bytes but need 31 with the terminator, so the second attempt
    // runs with 31 and the result is cut to 30.
    std::string out(text.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // PCRE2 reads the capacity from this variable and overwrites it with the output length, so
        // it is set afresh for each attempt.
        PCRE2_SIZE length = out.size();
        int const result = pcre2_substitute(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(text.data()),
            text.size(), 0, options, data.get(), nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
            replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        // Zero replacements also count as success: the output is then the unchanged text.
        if (result >= 0) {
            out.resize(length);
            return out;
        }
        if (result == PCRE2_ERROR_NOMEMORY) {
            // With OVERFLOW_LENGTH, length now holds the size needed (with its terminator).
            out.assign(length, '\0');
            continue;
        }
        // Other errors throw, such as invalid UTF-8 in the text, which matches() reports as no
        // match.
        throw FormatError("regular expression replacement failed: " + errorText(result));
    }
    throw FormatError("regular expression replacement failed: output size changed");
}

bool Regex::isMatch(std::string_view text, std::string_view pattern, RegexCase caseMode)
{
    auto regex = compile(pattern, caseMode);
    if (!regex)
        throw FormatError(regex.error().message);
    return regex->matches(text);
}

std::string Regex::replace(
    std::string_view text, std::string_view pattern, std::string_view replacement, RegexCase caseMode)
{
    auto regex = compile(pattern, caseMode);
    if (!regex)
        throw FormatError(regex.error().message);
    return regex->replaceAll(text, replacement);
}

} // namespace platform
