/*
 * Converts loosely typed JSON values into bools, numbers, texts and maps. The converters test the
 * value's kind and hand an unsuitable one to Fail, which throws a format error naming the field.
 * ToNumber returns a long double, which SetPrimitive then rounds and range-checks for integer
 * fields.
 */
#include "1QueltaSDK/Network/NetSdk/RemoteConfig/DictionaryUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Hublo {

namespace {

std::string trimmed(std::string const& text)
{
    auto const first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, as substr from npos would throw.
    if (first == std::string::npos)
        return {};
    auto const last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string lowered(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative char values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void DictionaryUtils::Fail(std::string_view name, std::string_view expected, Value const& got)
{
    throw platform::FormatError(
        std::string(name) + ": expected " + std::string(expected) + ", got " + platform::Json::kindName(got));
}

bool DictionaryUtils::ToBool(Value const& value, std::string_view field)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        // The text " TRUE " reads as true, while "1" matches neither word and fails.
        auto const text = lowered(trimmed(value.get<std::string>()));
        if (text == "true")
            return true;
        if (text == "false")
            return false;
    }
    Fail(field, "a bool", value);
}

long double DictionaryUtils::ToNumber(Value const& value, std::string_view field)
{
    // Unsigned values are left for the next test, so that those above the signed 64-bit maximum
    // keep their value.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return static_cast<long double>(value.get<std::int64_t>());
    if (value.is_number_unsigned())
        return static_cast<long double>(value.get<std::uint64_t>());
    if (value.is_number_float())
        return static_cast<long double>(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        auto const text = trimmed(value.get<std::string>());
        // For empty text strtold would give 0 with end at the text's end, which would pass the
        // check below.
        if (!text.empty()) {
            char* end = nullptr;
            long double const parsed = std::strtold(text.c_str(), &end);
            // The whole text must be consumed and finite: "12.5" passes, "12abc" and "inf" fail.
            if (end == text.c_str() + text.size() && std::isfinite(parsed))
                return parsed;
        }
    }
    Fail(field, "a number", value);
}

std::optional<std::string> DictionaryUtils::ToText(Value const& value, std::string_view field)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return value.get<std::string>();
    // ToBool reads these words back, since it ignores case.
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    if (value.is_number())
        return platform::Json::dump(value);
    Fail(field, "a text", value);
}

DictionaryUtils::Map DictionaryUtils::ToMap(Value const& value, std::string_view name)
{
    if (!value.is_object())
        Fail(name, "a map", value);
    Map out;
    for (auto const& [key, entry] : value.items())
        out[key] = entry;
    return out;
}

} // namespace Hublo
