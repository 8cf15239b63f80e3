// String.h: text helpers of the toolkit (composite formatting, colour tags, hex digits, amounts).
#pragma once

#include "Umbo/Core/Scripts/CurrencyFormatter.h"
#include "Umbo/Core/Scripts/FormatArg.h"
#include "platform/core/Color.h"
#include "platform/core/Color32.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Umbo {

class String final {
public:
    String() = delete;

    // Composite formatting: {index[,alignment][:format]}, "{{" and "}}" stand for braces. A
    // malformed text or a placeholder beyond the arguments throws platform::FormatError.
    static std::string format(std::string_view input, FormatArg const& result);
    static std::string format(std::string_view input, std::span<FormatArg const> result);
    static std::string format(std::string_view input, std::initializer_list<FormatArg> result);

    // "<color=#rrggbbaa>text</color>", each channel scaled to 0-255 and rounded halves to even.
    static std::string color(std::string_view stringInput, platform::Color colour);
    static std::string color(std::string_view value, platform::Color32 colour);
    // The digits are used as given, without "#".
    static std::string color(std::string_view value, std::string_view color);

    // Lower-case hex digits, at least two, then result: 9 gives "09", 256 gives "100".
    static std::string toHex(int value, std::string_view result);

    // The amount abbreviated by the smallest tier bound above it: 12345 gives "12.345K".
    static std::string toCurrency(double value, std::vector<CurrencyFormatter> const& formats);
    static std::string toCurrency(int value, std::vector<CurrencyFormatter> const& formats);

    static std::string endline(std::string_view value);
    static std::string insertBefore(std::string_view value, std::string_view insertor);
    static std::string insertAfter(std::string_view value, std::string_view insertor);
    static std::string insert(std::string_view value, std::string_view before, std::string_view after);

private:
    static std::string getHexString(int value, bool doubleZero);
};

} // namespace Umbo
