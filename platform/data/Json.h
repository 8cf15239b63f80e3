// Json.h: a reflective JSON codec of public fields, driven by Boost.Describe, over ordered JSON
// values (JsonValue).
#pragma once

#include "platform/core/Result.h"
#include "platform/data/JsonValue.h"

#include <boost/describe.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Customisation point for types that are neither described nor among the built-in kinds (the
// engine's vectors and colours, for instance). Specialise with:
//   static JsonValue toJson(T const&);
//   static Result<void> fromJson(JsonValue const&, T& into, std::string const& where);
template <class T> struct JsonAdapter;

// Writes and reads objects as JSON. Described structs and classes (BOOST_DESCRIBE_STRUCT,
// BOOST_DESCRIBE_CLASS) become objects of their public fields, base fields first, keys in
// declaration order. Supported field kinds: bool, every integer width (64-bit exact), float and
// double (shortest text that reads back to the same value), std::string, std::optional<T> (null
// when empty), enums (as their integer), std::vector<T>, std::map<std::string, T>,
// OrderedObject<std::string, T> (kept in insertion order), nested described types, JsonValue (kept
// raw), and any type with a JsonAdapter.
//
// Reading is tolerant in shape and strict in kind: keys the text lacks keep the object's current
// values, unknown keys are ignored, and a value that cannot convert to its field's type fails with
// a message that names the key ("level: expected an integer, got string"). A failed read leaves
// the object as it was (for copyable types). Readers of other programs' JSON (a server, a plugin)
// may ask for Conversion::Lenient, which converts between kinds where the value allows it.
class Json {
public:
    using Value = JsonValue;

    // Text nested deeper than this is refused by parse(): copies and dumps of a value recurse once
    // per level, so a hostile "[[[[..." would overflow the stack. Nothing we read comes close.
    static constexpr int maximumDepth = 512;

    enum class Conversion {
        // Each value must be of its field's kind (our own files: another kind is damage).
        Strict,
        // Also takes, for a bool, the numbers 0 and 1 and the texts "true" and "false" (any case);
        // for a number, numeric text ("7", " -2.5 ", "+1"); for a text, a number as its JSON text.
        // Integers still take only whole numbers in range, so "7.5" fails an integer field.
        Lenient,
    };

    // Compact text, no white space: {"enableMusic":true,"enableSound":true}
    template <class T> static std::string write(T const& object);

    // Reads a JSON object text into `into`; text that is not a JSON object fails.
    template <class T>
    [[nodiscard]] static Result<void> read(
        std::string_view text, T& into, Conversion conversion = Conversion::Strict);

    // The JSON value of an object, for payloads nested in larger documents.
    template <class T> static Value toJsonValue(T const& object);

    // Reads a JSON value into `into` with the same rules as read() (a described type needs an
    // object; other kinds take their own JSON kind).
    template <class T>
    [[nodiscard]] static Result<void> fromJsonValue(
        Value const& value, T& into, Conversion conversion = Conversion::Strict);

    // Parses any JSON text (an object, an array, a scalar), refusing nesting past maximumDepth.
    // Never throws.
    [[nodiscard]] static Result<Value> parse(std::string_view text);

    // Compact text of a value, with the same number forms as write(). Invalid UTF-8 in a string
    // becomes U+FFFD rather than an exception: a string can hold any bytes.
    static std::string dump(Value const& value);

    // The JSON number for a float: the double whose shortest text equals the float's shortest
    // text, so 0.1f is written "0.1", not "0.10000000149011612".
    static double widenFloat(float value);

    // Whether a number narrows to the floating-point type F without leaving its range: narrowing
    // past it is undefined behaviour, not infinity. What rounds to F's largest value still fits.
    template <class F> static constexpr bool fitsFloating(long double number)
    {
        static_assert(std::is_floating_point_v<F>);
        if constexpr (std::is_same_v<F, long double>) {
            return number == number;
        } else {
            // Halfway between the largest value and the next power of two is where rounding
            // stops at the largest value (2^128 - 2^103 for float); NaN fails the comparison.
            using Limits = std::numeric_limits<F>;
            long double const edge = std::ldexp(1.0L, Limits::max_exponent)
                - std::ldexp(1.0L, Limits::max_exponent - Limits::digits - 1);
            return std::abs(number) < edge;
        }
    }

    // The kind of a value in words, for error messages ("string", "object", ...).
    static std::string kindName(Value const& value);

    // Helpers for the codec below and for JsonAdapter specialisations.
    template <class T> static Value encode(T const& value);
    template <class T>
    [[nodiscard]] static Result<void> decode(
        Value const& value, T& into, std::string const& where, Conversion conversion = Conversion::Strict);
    static Error mismatch(std::string const& where, std::string_view expected, Value const& got);

private:
    // The lenient forms of a value of another kind; none when it has none.
    static std::optional<bool> convertedBool(Value const& value);
    static std::optional<Value> convertedNumber(Value const& value);
    static std::optional<std::string> convertedText(Value const& value);
};

namespace detail {

template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

template <class T> struct IsVector : std::false_type {
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
};

template <class T> struct IsStringMap : std::false_type {
};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {
};
template <class T, class C, class A>
struct IsStringMap<OrderedObject<std::string, T, C, A>> : std::true_type {
};

template <class T>
concept HasJsonAdapter = requires(T const& value)
{
    {
        JsonAdapter<T>::toJson(value)
        } -> std::convertible_to<JsonValue>;
};

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

inline std::string joinKey(std::string const& where, std::string_view key)
{
    if (where.empty())
        return std::string(key);
    std::string out = where;
    out += '.';
    out += key;
    return out;
}

inline std::string joinIndex(std::string const& where, std::size_t index)
{
    return where + "[" + std::to_string(index) + "]";
}

// Base fields first, then the class's own, as the declaration reads.
template <class T, class F> void forEachPublicField(F&& visit)
{
    using Members
        = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    boost::mp11::mp_for_each<Members>([&](auto descriptor) { visit(descriptor); });
}

} // namespace detail

template <class T> Json::Value Json::encode(T const& value)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return value;
    } else if constexpr (detail::HasJsonAdapter<U>) {
        return JsonAdapter<U>::toJson(value);
    } else if constexpr (std::is_same_v<U, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<U>) {
        return encode(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_same_v<U, char>) {
        // A char is a number in these objects, like every other integer field.
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return Value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<U, float>) {
        return Value(widenFloat(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        return Value(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<U const&, std::string_view>) {
        return Value(std::string(std::string_view(value)));
    } else if constexpr (detail::IsOptional<U>::value) {
        if (!value)
            return Value(nullptr);
        return encode(*value);
    } else if constexpr (detail::IsVector<U>::value) {
        Value out = Value::array();
        for (auto const& element : value)
            out.push_back(encode(element));
        return out;
    } else if constexpr (detail::IsStringMap<U>::value) {
        Value out = Value::object();
        for (auto const& [key, element] : value)
            out[key] = encode(element);
        return out;
    } else if constexpr (detail::Described<U>) {
        Value out = Value::object();
        detail::forEachPublicField<U>(
            [&](auto descriptor) { out[descriptor.name] = encode(value.*descriptor.pointer); });
        return out;
    } else {
        static_assert(sizeof(U) == 0,
            "Json: this field type has no JSON form; describe it or specialise platform::JsonAdapter");
    }
}

template <class T>
Result<void> Json::decode(Value const& value, T& into, std::string const& where, Conversion conversion)
{
    using U = std::remove_cvref_t<T>;
    bool const lenient = conversion == Conversion::Lenient;
    if constexpr (std::is_arithmetic_v<U> && !std::is_same_v<U, bool>) {
        // Numeric text is read as the number it spells, then checked like any other number.
        if (lenient && value.is_string()) {
            auto converted = convertedNumber(value);
            if (!converted)
                return mismatch(where, std::is_integral_v<U> ? "an integer" : "a number", value);
            return decode(*converted, into, where);
        }
    }
    if constexpr (std::is_same_v<U, Value>) {
        into = value;
        return {};
    } else if constexpr (detail::HasJsonAdapter<U>) {
        return JsonAdapter<U>::fromJson(value, into, where);
    } else if constexpr (std::is_same_v<U, bool>) {
        if (value.is_boolean()) {
            into = value.get<bool>();
            return {};
        }
        if (auto converted = lenient ? convertedBool(value) : std::nullopt) {
            into = *converted;
            return {};
        }
        return mismatch(where, "a boolean", value);
    } else if constexpr (std::is_enum_v<U>) {
        std::underlying_type_t<U> raw {};
        if (auto result = decode(value, raw, where, conversion); !result)
            return result;
        into = static_cast<U>(raw);
        return {};
    } else if constexpr (std::is_integral_v<U>) {
        // std::in_range takes no plain char: check against the char's own signedness.
        using Checked = std::conditional_t<std::is_same_v<U, char>,
            std::conditional_t<std::is_signed_v<char>, signed char, unsigned char>, U>;
        // Integers must be whole and in range: 2.5 or 300 for a byte are errors, not truncations.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            auto const raw = value.get<std::int64_t>();
            if (!std::in_range<Checked>(raw))
                return fail(where + ": " + std::to_string(raw) + " is out of range");
            into = static_cast<U>(raw);
            return {};
        }
        if (value.is_number_unsigned()) {
            auto const raw = value.get<std::uint64_t>();
            if (!std::in_range<Checked>(raw))
                return fail(where + ": " + std::to_string(raw) + " is out of range");
            into = static_cast<U>(raw);
            return {};
        }
        if (value.is_number_float()) {
            auto const raw = value.get<double>();
            // The bounds are powers of two, so the comparisons are exact in double.
            constexpr double low = static_cast<double>(std::numeric_limits<U>::min());
            constexpr double high = static_cast<double>(std::numeric_limits<U>::max()) + 1.0;
            if (!std::isfinite(raw) || std::trunc(raw) != raw)
                return mismatch(where, "an integer", value);
            if (raw < low || raw >= high)
                return fail(where + ": " + dump(value) + " is out of range");
            into = static_cast<U>(raw);
            return {};
        }
        return mismatch(where, "an integer", value);
    } else if constexpr (std::is_floating_point_v<U>) {
        if (value.is_number()) {
            double const raw = value.get<double>();
            if constexpr (std::is_same_v<U, float>) {
                if (!fitsFloating<float>(raw))
                    return fail(where + ": " + dump(value) + " is out of range");
            }
            into = static_cast<U>(raw);
            return {};
        }
        // NaN and infinities are written as null; reading them back gives NaN rather than a
        // file that can never be read again.
        if (value.is_null()) {
            into = std::numeric_limits<U>::quiet_NaN();
            return {};
        }
        return mismatch(where, "a number", value);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (value.is_null()) {
            into.clear();
            return {};
        }
        if (value.is_string()) {
            into = value.get<std::string>();
            return {};
        }
        if (auto converted = lenient ? convertedText(value) : std::nullopt) {
            into = std::move(*converted);
            return {};
        }
        return mismatch(where, "a string", value);
    } else if constexpr (detail::IsOptional<U>::value) {
        if (value.is_null()) {
            into.reset();
            return {};
        }
        typename U::value_type element {};
        if (auto result = decode(value, element, where, conversion); !result)
            return result;
        into = std::move(element);
        return {};
    } else if constexpr (detail::IsVector<U>::value) {
        if (!value.is_array())
            return mismatch(where, "an array", value);
        U out;
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename U::value_type element {};
            if (auto result = decode(value[i], element, detail::joinIndex(where, i), conversion); !result)
                return result;
            out.push_back(std::move(element));
        }
        into = std::move(out);
        return {};
    } else if constexpr (detail::IsStringMap<U>::value) {
        if (!value.is_object())
            return mismatch(where, "an object", value);
        U out;
        for (auto const& [key, element] : value.items()) {
            typename U::mapped_type decoded {};
            if (auto result = decode(element, decoded, detail::joinKey(where, key), conversion); !result)
                return result;
            out[key] = std::move(decoded);
        }
        into = std::move(out);
        return {};
    } else if constexpr (detail::Described<U>) {
        if (!value.is_object())
            return mismatch(where, "an object", value);
        Result<void> outcome;
        detail::forEachPublicField<U>([&](auto descriptor) {
            if (!outcome)
                return;
            auto found = value.find(descriptor.name);
            if (found == value.end())
                return;
            outcome = decode(
                *found, into.*descriptor.pointer, detail::joinKey(where, descriptor.name), conversion);
        });
        return outcome;
    } else {
        static_assert(sizeof(U) == 0,
            "Json: this field type has no JSON form; describe it or specialise platform::JsonAdapter");
    }
}

template <class T> Json::Value Json::toJsonValue(T const& object)
{
    return encode(object);
}

template <class T> Result<void> Json::fromJsonValue(Value const& value, T& into, Conversion conversion)
{
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
        T staged = into;
        if (auto result = decode(value, staged, {}, conversion); !result)
            return result;
        into = std::move(staged);
        return {};
    } else {
        return decode(value, into, {}, conversion);
    }
}

template <class T> std::string Json::write(T const& object)
{
    return dump(encode(object));
}

template <class T> Result<void> Json::read(std::string_view text, T& into, Conversion conversion)
{
    auto parsed = parse(text);
    if (!parsed)
        return parsed.error();
    if (!parsed->is_object())
        return fail("JSON text is not an object (it is " + kindName(*parsed) + ")");
    return fromJsonValue(*parsed, into, conversion);
}

} // namespace platform
