// DictionaryUtils.h: fills described objects from string-keyed maps of JSON values, and back.
#pragma once

#include "1QueltaSDK/Network/NetSdk/RemoteConfig/Extension.h"
#include "platform/core/Errors.h"
#include "platform/data/Json.h"
#include "platform/data/TypeInfo.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Hublo {

class DictionaryUtils {
public:
    using Value = platform::Json::Value;
    using Map = std::map<std::string, Value>;

    // Sets each public field of ret whose name is a key of the map, converted to the field's
    // type; other fields keep their values. Fails with a format error at the first value of the
    // wrong kind; fields set before it keep their new values.
    template <class T> static T& Decode(T& ret, Map const& dictionary);

    // The reverse: one key per public field; a string without a value gives null, a list or
    // nested object without a value gives no key.
    template <class T> static Map encode(T const& obj);
    template <class T> static std::optional<Map> encode(T const* obj)
    {
        if (!obj)
            return std::nullopt;
        return encode(*obj);
    }

    // Converts one JSON value to a primitive or text: numbers between numeric types, text parsed
    // as a number or bool, a number as a bool (non-zero). Fails with a format error.
    static bool ToBool(Value const& value, std::string_view field);
    static long double ToNumber(Value const& value, std::string_view field);
    static std::optional<std::string> ToText(Value const& value, std::string_view field);

private:
    template <class T> struct IsOptional : std::false_type {
    };
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {
    };

    template <class T> struct IsStringMap : std::false_type {
    };
    template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {
    };
    template <class T> struct IsOptionalStringMap : std::false_type {
    };
    template <class V> struct IsOptionalStringMap<std::optional<V>> : IsStringMap<V> {
    };

    template <class F> static constexpr bool IsPrimitive()
    {
        return std::is_arithmetic_v<
                   F> || std::is_same_v<F, std::string> || std::is_same_v<F, std::optional<std::string>>;
    }

    template <class F> static void SetPrimitive(F& field, Value const& value, std::string_view name);
    template <class F> static void SetField(F& field, Value const& value, std::string_view name);
    template <class F> static Value EncodeField(F const& field);
    static Map ToMap(Value const& value, std::string_view name);
    [[noreturn]] static void Fail(std::string_view name, std::string_view expected, Value const& got);
};

template <class F> void DictionaryUtils::SetPrimitive(F& field, Value const& value, std::string_view name)
{
    if constexpr (std::is_same_v<F, bool>) {
        field = ToBool(value, name);
    } else if constexpr (std::is_arithmetic_v<F>) {
        long double const number = ToNumber(value, name);
        if constexpr (std::is_integral_v<F>) {
            // Whole numbers only fit after rounding, as the conversion rounds halves to even.
            long double const rounded = std::nearbyint(number);
            if (!(rounded >= static_cast<long double>(std::numeric_limits<F>::min())
                    && rounded <= static_cast<long double>(std::numeric_limits<F>::max())))
                throw platform::FormatError(
                    std::string(name) + ": " + platform::Json::dump(value) + " is out of range");
            field = static_cast<F>(rounded);
        } else {
            if (!platform::Json::fitsFloating<F>(number))
                throw platform::FormatError(
                    std::string(name) + ": " + platform::Json::dump(value) + " is out of range");
            field = static_cast<F>(number);
        }
    } else if constexpr (std::is_same_v<F, std::string>) {
        field = ToText(value, name).value_or("");
    } else {
        field = ToText(value, name);
    }
}

template <class F> void DictionaryUtils::SetField(F& field, Value const& value, std::string_view name)
{
    if constexpr (IsPrimitive<F>()) {
        SetPrimitive(field, value, name);
    } else if constexpr (Extension::IsGenericList<F>()) {
        using E = typename F::value_type;
        if (!value.is_array())
            Fail(name, "a list", value);
        F list;
        for (auto const& element : value) {
            if constexpr (IsPrimitive<E>()) {
                E converted {};
                SetPrimitive(converted, element, name);
                list.push_back(std::move(converted));
            } else {
                E item {};
                Decode(item, ToMap(element, name));
                list.push_back(std::move(item));
            }
        }
        field = std::move(list);
    } else if constexpr (IsStringMap<F>::value || IsOptionalStringMap<F>::value) {
        // Map fields take the value as it stands: a map, or none (an empty map where the field
        // cannot be none).
        if (value.is_null()) {
            field = F {};
            return;
        }
        if (!value.is_object())
            Fail(name, "a map", value);
        if (auto result = platform::Json::decode(value, field, std::string(name)); !result)
            throw platform::FormatError(result.error().message);
    } else if constexpr (IsOptional<F>::value) {
        typename F::value_type item {};
        Decode(item, ToMap(value, name));
        field = std::move(item);
    } else {
        F item {};
        Decode(item, ToMap(value, name));
        field = std::move(item);
    }
}

template <class T> T& DictionaryUtils::Decode(T& ret, Map const& dictionary)
{
    platform::TypeInfo::forEachField(ret, [&](std::string_view name, auto& field) {
        auto found = dictionary.find(std::string(name));
        if (found != dictionary.end())
            SetField(field, found->second, name);
    });
    return ret;
}

template <class F> DictionaryUtils::Value DictionaryUtils::EncodeField(F const& field)
{
    if constexpr (IsPrimitive<F>() || IsStringMap<F>::value || IsOptionalStringMap<F>::value) {
        return platform::Json::encode(field);
    } else if constexpr (Extension::IsGenericList<F>()) {
        using E = typename F::value_type;
        if constexpr (IsPrimitive<E>()) {
            return platform::Json::encode(field);
        } else {
            Value list = Value::array();
            for (auto const& element : field) {
                Value item = Value::object();
                for (auto& [key, entry] : encode(element))
                    item[key] = std::move(entry);
                list.push_back(std::move(item));
            }
            return list;
        }
    } else {
        Value item = Value::object();
        for (auto& [key, entry] : encode(field))
            item[key] = std::move(entry);
        return item;
    }
}

template <class T> DictionaryUtils::Map DictionaryUtils::encode(T const& obj)
{
    Map out;
    platform::TypeInfo::forEachField(obj, [&](std::string_view name, auto const& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (IsOptional<F>::value && !IsPrimitive<F>()) {
            // A list or object without a value adds no key; a map without one is null.
            if constexpr (IsOptionalStringMap<F>::value)
                out[std::string(name)] = EncodeField(field);
            else if (field)
                out[std::string(name)] = EncodeField(*field);
        } else {
            out[std::string(name)] = EncodeField(field);
        }
    });
    return out;
}

} // namespace Hublo
