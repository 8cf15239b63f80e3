#include "Umbo/Core/Scripts/String.h"

#include "Umbo/Core/Scripts/Int.h"
#include "platform/core/Errors.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Umbo {

namespace {

[[noreturn]] void malformed(std::string_view input)
{
    throw platform::FormatError("Input string was not in a correct format: \"" + std::string(input) + "\"");
}

// Reads one placeholder that starts after "{" at position; returns the position after "}".
std::size_t placeholder(
    std::string_view input, std::size_t position, std::span<FormatArg const> arguments, std::string& out)
{
    auto digitAt = [&](std::size_t at) {
        return at < input.size() && std::isdigit(static_cast<unsigned char>(input[at]));
    };
    auto skipBlanks = [&] {
        while (position < input.size() && input[position] == ' ')
            ++position;
    };

    // Blanks are accepted after the index but not before it, so "{ 0}" is malformed.
    if (!digitAt(position))
        malformed(input);
    std::size_t index = 0;
    while (digitAt(position)) {
        index = index * 10 + static_cast<std::size_t>(input[position++] - '0');
        // Checking after every digit stops the index long before it could overflow.
        if (index > 1'000'000)
            malformed(input);
    }
    skipBlanks();

    int alignment = 0;
    if (position < input.size() && input[position] == ',') {
        ++position;
        skipBlanks();
        // A minus sign means left-aligned: "{0,-5}" gives alignment -5.
        bool const left = position < input.size() && input[position] == '-';
        if (left)
            ++position;
        if (!digitAt(position))
            malformed(input);
        while (digitAt(position)) {
            alignment = alignment * 10 + (input[position++] - '0');
            // The same limit bounds the padding that a template can ask for.
            if (alignment > 1'000'000)
                malformed(input);
        }
        if (left)
            alignment = -alignment;
        skipBlanks();
    }

    std::string_view formatPart;
    if (position < input.size() && input[position] == ':') {
        // The format part runs to the first "}", with blanks kept, so it can't hold an escaped
        // brace. In "{0,8:F2}" it is "F2".
        auto const end = input.find('}', position + 1);
        if (end == std::string_view::npos)
            malformed(input);
        formatPart = input.substr(position + 1, end - position - 1);
        if (formatPart.find('{') != std::string_view::npos)
            malformed(input);
        // Stepping to the brace just found lets the check below serve placeholders with and
        // without a format part.
        position = end;
    }
    if (position >= input.size() || input[position] != '}')
        malformed(input);
    // Tested only once the syntax has passed, so a malformed placeholder is reported as such even
    // when its index is also too large.
    if (index >= arguments.size())
        throw platform::FormatError(
            "Index (zero based) must be greater than or equal to zero and less than the "
            "size of the argument list: {"
            + std::to_string(index) + "} in \"" + std::string(input) + "\"");

    std::string text = arguments[index].text(formatPart);
    auto const width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // The width is a minimum, counted in bytes; longer text is never cut. "ab" under "{0,5}" gets
    // three spaces in front, under "{0,-5}" three behind.
    if (text.size() < width) {
        if (alignment > 0)
            text.insert(0, width - text.size(), ' ');
        else
            text.append(width - text.size(), ' ');
    }
    out += text;
    return position + 1;
}

// NaN and infinities are named here so that they read as NumberText writes them, whatever the C
// library prints.
std::string wholeText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Holds the 309 digits of the largest double and its sign.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

std::string currency(double value, std::vector<CurrencyFormatter> const& formats)
{
    double whole = std::round(value);
    // Amounts that round to zero from below (-0.4, -0) are written "0", not "-0".
    if (whole == 0)
        whole = 0;
    if (whole < 1000)
        return wholeText(whole);
    CurrencyFormatter const* chosen = nullptr;
    for (auto const& tier : formats) {
        if (tier.maxValue > whole && (!chosen || tier.maxValue < chosen->maxValue))
            chosen = &tier;
    }
    // NOTE: An amount beyond every tier has no unit to divide by; it is written in full rather
    // than as an infinite quotient.
    if (!chosen)
        return wholeText(whole);
    double const unit = chosen->maxValue / 1000;
    double const units = std::floor(whole / unit);
    double const remainder = whole - units * unit;
    return wholeText(units) + "." + wholeText(remainder) + chosen->output;
}

} // namespace

std::string String::format(std::string_view input, FormatArg const& result)
{
    // Views the argument in place as a list of one; the reference outlives the call, so nothing is
    // copied.
    return format(input, std::span<FormatArg const>(&result, 1));
}

std::string String::format(std::string_view input, std::initializer_list<FormatArg> result)
{
    return format(input, std::span<FormatArg const>(result.begin(), result.size()));
}

// Reads the template once from left to right. Doubled braces stand for single ones, so "{{0}}"
// gives "{0}" without touching the arguments. A throw discards the partial output.
std::string String::format(std::string_view input, std::span<FormatArg const> result)
{
    std::string out;
    out.reserve(input.size());
    std::size_t position = 0;
    while (position < input.size()) {
        char const c = input[position];
        if (c == '{') {
            if (position + 1 < input.size() && input[position + 1] == '{') {
                out += '{';
                position += 2;
                continue;
            }
            // The helper returns the position after the closing brace, so the argument's own text
            // is never scanned for placeholders.
            position = placeholder(input, position + 1, result, out);
            continue;
        }
        if (c == '}') {
            if (position + 1 < input.size() && input[position + 1] == '}') {
                out += '}';
                position += 2;
                continue;
            }
            // A closing brace that belongs to no placeholder has to be doubled.
            malformed(input);
        }
        out += c;
        ++position;
    }
    return out;
}

std::string String::color(std::string_view stringInput, platform::Color colour)
{
    std::string digits;
    // Channels run from 0 to 1 and are scaled to 255: 0.5 gives 127.5, which rounds to the even
    // 128 and is written "80". Opaque blue becomes "0000ffff".
    for (float channel : { colour.r, colour.g, colour.b, colour.a })
        digits += toHex(Int::round(channel * 255.0f), {});
    return color(stringInput, std::string_view(digits));
}

std::string String::color(std::string_view value, platform::Color32 colour)
{
    std::string digits;
    // Channels are already whole numbers here, so they need no scaling or rounding.
    for (auto channel : { colour.r, colour.g, colour.b, colour.a })
        digits += toHex(channel, {});
    return color(value, std::string_view(digits));
}

std::string String::color(std::string_view value, std::string_view color)
{
    // The digits are argument 1 although they come first in the tag; the value goes in as an
    // argument, so its braces stay as they are.
    return format("<color=#{1}>{0}</color>", { value, color });
}

std::string String::toHex(int value, std::string_view result)
{
    // The second parameter is text added behind the digits; the colour overloads pass none.
    return getHexString(value, true) + std::string(result);
}

std::string String::toCurrency(double value, std::vector<CurrencyFormatter> const& formats)
{
    return currency(value, formats);
}

std::string String::toCurrency(int value, std::vector<CurrencyFormatter> const& formats)
{
    return currency(Int::round(static_cast<float>(value)), formats);
}

std::string String::endline(std::string_view value)
{
    return std::string(value) + "\n";
}

std::string String::insertBefore(std::string_view value, std::string_view insertor)
{
    return std::string(insertor) + std::string(value);
}

std::string String::insertAfter(std::string_view value, std::string_view insertor)
{
    return std::string(value) + std::string(insertor);
}

std::string String::insert(std::string_view value, std::string_view before, std::string_view after)
{
    return std::string(before) + std::string(value) + std::string(after);
}

std::string String::getHexString(int value, bool doubleZero)
{
    // NOTE: A negative value (a colour channel below 0) shows its 32-bit two's complement.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(value));
    std::string digits = buffer;
    // Only a single digit is filled up: 10 gives "0a", while 255 stays "ff". Colour tags need
    // this, since their channels are told apart by position.
    if (doubleZero && digits.size() == 1)
        digits.insert(0, 1, '0');
    return digits;
}

} // namespace Umbo
