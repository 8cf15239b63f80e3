// JsonNode.h: a read-only view of one value inside a JsonDocument, with checked access.
#pragma once

#include "platform/data/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Misuse reports rather than crashes: a missing key throws platform::KeyNotFoundError, an index
// past the end platform::ArgumentOutOfRangeError, a value of the wrong kind platform::FormatError.
// Each message carries the node's path in the document ("notes[3].time: expected a number").
// A node keeps its document alive, so it stays valid when the document object goes away.
class JsonNode {
public:
    JsonNode(std::shared_ptr<JsonValue const> root, JsonValue const* value, std::string path);

    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isBool() const;
    bool isNull() const;
    // True when this is an object holding the key.
    bool has(std::string_view key) const;
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;

    // Member by key (throws KeyNotFoundError when missing, FormatError when not an object).
    JsonNode operator[](std::string_view key) const;
    // Element by index (throws ArgumentOutOfRangeError past the end, FormatError when not an array).
    JsonNode operator[](std::size_t index) const;
    // Member by key, or nothing when this is not an object or lacks the key.
    std::optional<JsonNode> find(std::string_view key) const;
    // Lenient access for documents whose missing parts read as neutral values: the member or
    // element, or a null node when this is not an object (array) or lacks it.
    JsonNode get(std::string_view key) const;
    JsonNode get(std::size_t index) const;

    // Conversions (throw FormatError on the wrong kind). toInt() truncates a fractional number
    // toward zero and fails outside the 32-bit range.
    bool toBool() const;
    std::int32_t toInt() const;
    float toFloat() const;
    double toDouble() const;
    std::string toString() const;

    // The same conversions, with null (a missing part, through get()) read as false or 0.
    bool asBool() const;
    std::int32_t asInt() const;
    float asFloat() const;

    // The value itself, for callers that want to hand it on (e.g. to Json::fromJsonValue).
    JsonValue const& raw() const { return *m_value; }
    std::string const& path() const { return m_path; }

private:
    [[noreturn]] void wrongKind(std::string_view expected) const;

    std::shared_ptr<JsonValue const> m_root;
    JsonValue const* m_value { nullptr };
    std::string m_path;
};

} // namespace platform
