// Json.cpp: parsing, compact dumping and number forms of the JSON codec.
#include "platform/data/Json.h"

#include "platform/data/NumberText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

bool nestsTooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Json::maximumDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The parser quotes the text it stopped in ("last read: '...'"). That text can be a stored
// value such as a session code, and these messages go to the log: keep the position, drop it.
std::string withoutQuotedText(std::string message)
{
    constexpr std::string_view quoteStart = "; last read: '";
    auto const start = message.find(quoteStart);
    if (start == std::string::npos)
        return message;
    // The parser's own "expected ..." part, when there is one, ends the message and is short.
    auto const expected = message.rfind("'; expected ");
    std::string rest;
    if (expected != std::string::npos && expected >= start + quoteStart.size() - 1
        && message.size() - expected <= 40)
        rest = message.substr(expected + 1);
    message.resize(start);
    return message + rest;
}

} // namespace

Result<Json::Value> Json::parse(std::string_view text)
{
    if (nestsTooDeep(text))
        return fail(
            "text is not valid JSON: it nests deeper than " + std::to_string(Json::maximumDepth) + " levels");
    // A damaged file or payload is an ordinary outcome here: report it, with the parser's
    // position, rather than let it escape.
    try {
        return Value::parse(text.begin(), text.end());
    } catch (Value::exception const& error) {
        return fail("text is not valid JSON: " + withoutQuotedText(error.what()));
    }
}

std::string Json::dump(Value const& value)
{
    // Replace invalid UTF-8 rather than throw: a string field can hold any bytes.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

double Json::widenFloat(float value)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    std::array<char, 64> buffer {};
    auto const written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double widened = 0;
    std::from_chars(buffer.data(), written.ptr, widened);
    return widened;
}

std::string Json::kindName(Value const& value)
{
    switch (value.type()) {
    case Value::value_t::null:
        return "null";
    case Value::value_t::object:
        return "object";
    case Value::value_t::array:
        return "array";
    case Value::value_t::string:
        return "string";
    case Value::value_t::boolean:
        return "boolean";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
        return "integer";
    case Value::value_t::number_float:
        return "number";
    case Value::value_t::binary:
        return "binary";
    case Value::value_t::discarded:
        break;
    }
    return "invalid value";
}

std::optional<bool> Json::convertedBool(Value const& value)
{
    if (value.is_number()) {
        double const number = value.get<double>();
        if (number == 0 || number == 1)
            return number == 1;
        return std::nullopt;
    }
    if (!value.is_string())
        return std::nullopt;
    std::string text = value.get<std::string>();
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true" || text == "false")
        return text == "true";
    return std::nullopt;
}

std::optional<Json::Value> Json::convertedNumber(Value const& value)
{
    if (!value.is_string())
        return std::nullopt;
    auto const& text = value.get_ref<std::string const&>();
    // Whole numbers stay exact past 2^53; everything else is a double.
    if (auto whole = NumberText::parseInteger(text))
        return Value(*whole);
    if (auto number = NumberText::parseNumber(text))
        return Value(*number);
    return std::nullopt;
}

std::optional<std::string> Json::convertedText(Value const& value)
{
    if (value.is_number())
        return dump(value);
    return std::nullopt;
}

Error Json::mismatch(std::string const& where, std::string_view expected, Value const& got)
{
    std::string message = where.empty() ? std::string("value") : where;
    message += ": expected ";
    message += expected;
    message += ", got ";
    message += kindName(got);
    return fail(std::move(message));
}

} // namespace platform
