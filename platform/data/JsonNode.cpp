// JsonNode.cpp: checked access to values of a parsed document.
#include "platform/data/JsonNode.h"

#include "platform/core/Errors.h"
#include "platform/data/Json.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
// Stands in for the absent parts that get() returns. Static storage keeps its address usable
// although no document owns it.
JsonValue const nullValue;
}

// The value must not be null, because the accessors dereference it unchecked. It points either
// into the tree that root owns or at nullValue.
JsonNode::JsonNode(
    std::shared_ptr<JsonValue const> root, JsonValue const* value, std::string path)
    : m_root(std::move(root))
    , m_value(value)
    , m_path(std::move(path))
{
}

bool JsonNode::isObject() const
{
    return m_value->is_object();
}
bool JsonNode::isArray() const
{
    return m_value->is_array();
}
bool JsonNode::isString() const
{
    return m_value->is_string();
}
bool JsonNode::isNumber() const
{
    return m_value->is_number();
}
bool JsonNode::isBool() const
{
    return m_value->is_boolean();
}
bool JsonNode::isNull() const
{
    return m_value->is_null();
}

bool JsonNode::has(std::string_view key) const
{
    return m_value->is_object() && m_value->find(key) != m_value->end();
}

std::size_t JsonNode::size() const
{
    // The library's size() counts a string or number as 1, so only containers are asked.
    if (m_value->is_object() || m_value->is_array())
        return m_value->size();
    return 0;
}

JsonNode JsonNode::operator[](std::string_view key) const
{
    if (!m_value->is_object())
        wrongKind("an object");
    auto found = m_value->find(key);
    // Built before the lookup so that the error can name the missing key. Under "notes[3]" the key
    // "time" gives "notes[3].time"; at the top level the key stands alone.
    std::string path = m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
    if (found == m_value->end())
        throw KeyNotFoundError(path + ": no such key in the document");
    return JsonNode(m_root, &*found, std::move(path));
}

JsonNode JsonNode::operator[](std::size_t index) const
{
    if (!m_value->is_array())
        wrongKind("an array");
    std::string path = m_path + "[" + std::to_string(index) + "]";
    // Checked first because the library's const operator[] does not check an array index.
    if (index >= m_value->size())
        throw ArgumentOutOfRangeError(
            path + ": index past the end of " + std::to_string(m_value->size()) + " elements");
    return JsonNode(m_root, &(*m_value)[index], std::move(path));
}

std::optional<JsonNode> JsonNode::find(std::string_view key) const
{
    if (!m_value->is_object())
        return std::nullopt;
    auto found = m_value->find(key);
    if (found == m_value->end())
        return std::nullopt;
    return JsonNode(m_root, &*found, m_path.empty() ? std::string(key) : m_path + "." + std::string(key));
}

bool JsonNode::toBool() const
{
    if (!m_value->is_boolean())
        wrongKind("a boolean");
    return m_value->get<bool>();
}

JsonNode JsonNode::get(std::string_view key) const
{
    // The path is kept even for an absent part, so get("a").get("b").toString() on an empty object
    // fails naming "a.b".
    std::string path = m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
    if (m_value->is_object())
        if (auto found = m_value->find(key); found != m_value->end())
            return JsonNode(m_root, &*found, std::move(path));
    return JsonNode(m_root, &nullValue, std::move(path));
}

JsonNode JsonNode::get(std::size_t index) const
{
    std::string path = m_path + "[" + std::to_string(index) + "]";
    if (m_value->is_array() && index < m_value->size())
        return JsonNode(m_root, &(*m_value)[index], std::move(path));
    return JsonNode(m_root, &nullValue, std::move(path));
}

std::int32_t JsonNode::toInt() const
{
    // The range is checked after truncation and before the cast, which would be undefined for a
    // value that does not fit. So 2147483647.9 gives 2147483647, while 2147483648.0 throws.
    if (m_value->is_number_float()) {
        double const truncated = std::trunc(m_value->get<double>());
        // Both bounds are exact in double; NaN fails both comparisons.
        if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
            throw FormatError(m_path + ": " + Json::dump(*m_value) + " is outside the 32-bit range");
        return static_cast<std::int32_t>(truncated);
    }
    std::int32_t out = 0;
    // Whatever is not stored as floating point comes here, non-numbers included; a failed decode
    // is turned into an exception.
    auto result = Json::decode(*m_value, out, m_path);
    if (!result)
        throw FormatError(result.error().message);
    return out;
}

bool JsonNode::asBool() const
{
    // Only null is lenient: a string or number still throws through toBool().
    return m_value->is_null() ? false : toBool();
}

std::int32_t JsonNode::asInt() const
{
    return m_value->is_null() ? 0 : toInt();
}

float JsonNode::asFloat() const
{
    return m_value->is_null() ? 0.0f : toFloat();
}

float JsonNode::toFloat() const
{
    float out = 0;
    // Tested ahead of decoding so that a wrong kind is reported through wrongKind(), like the
    // other conversions.
    if (!m_value->is_number())
        wrongKind("a number");
    if (auto result = Json::decode(*m_value, out, m_path); !result)
        throw FormatError(result.error().message);
    return out;
}

double JsonNode::toDouble() const
{
    if (!m_value->is_number())
        wrongKind("a number");
    // Integers are accepted too, but beyond 2^53 in magnitude they may be rounded.
    return m_value->get<double>();
}

std::string JsonNode::toString() const
{
    if (!m_value->is_string())
        wrongKind("a string");
    return m_value->get<std::string>();
}

void JsonNode::wrongKind(std::string_view expected) const
{
    // Always throws, which lets callers go on without a return after a failed kind check.
    throw FormatError(Json::mismatch(m_path, expected, *m_value).message);
}

} // namespace platform
