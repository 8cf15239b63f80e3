// KeyValuePair.h: one map of text keys to values of type T, kept as two parallel public lists.
#pragma once

#include "Umbo/File/Scripts/PrefsValueJson.h"
#include "platform/core/Errors.h"
#include "platform/data/Json.h"

#include <concepts>
#include <string>
#include <vector>

namespace Umbo::PrefsType {

// The value at Values[i] belongs to Keys[i]. Keys compare by exact text. The lists are public, so
// a caller or a loaded file may pair them unevenly or repeat a key; every operation says how it
// treats that.
void logKeyCreated(std::string const& key);

template <class T> class KeyValuePair {
public:
    using ValueType = T;

    std::vector<std::string> Keys;
    std::vector<T> Values;

    KeyValuePair() = default;
    virtual ~KeyValuePair() = default;

    // Adds the key with the value unless it is present; a new key is logged with the Info flag.
    void InitKey(std::string const& key, T defaultValue)
    {
        for (auto const& present : Keys)
            if (present == key)
                return;
        Keys.push_back(key);
        Values.push_back(std::move(defaultValue));
        logCreated(key);
    }

    // The value of the first occurrence of the key. Throws platform::KeyNotFoundError for a
    // missing key, platform::ArgumentOutOfRangeError when its value lies past the end of Values.
    T operator[](std::string const& key) const
    {
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            if (Keys[i] == key) {
                checkPaired(i);
                return Values[i];
            }
        }
        throw platform::KeyNotFoundError("The key \"" + key + "\" is not in the map; InitKey adds it.");
    }

    // Stores the value at every occurrence of the key; a missing key is not added. Checks every
    // occurrence first, so an uneven map is left as it was.
    void set(std::string const& key, T const& value)
    {
        for (std::size_t i = 0; i < Keys.size(); ++i)
            if (Keys[i] == key)
                checkPaired(i);
        for (std::size_t i = 0; i < Keys.size(); ++i)
            if (Keys[i] == key)
                Values[i] = value;
    }

    bool HasKey(std::string const& key) const
    {
        for (std::size_t i = Keys.size(); i-- > 0;)
            if (Keys[i] == key)
                return true;
        return false;
    }

    // Removes the last occurrence of the key and its value; a missing key changes nothing.
    void Delete(std::string const& key)
    {
        for (std::size_t i = Keys.size(); i-- > 0;) {
            if (Keys[i] != key)
                continue;
            // NOTE: Checked before anything is removed, so an uneven map never loses a key alone.
            checkPaired(i);
            Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(i));
            Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void Clear()
    {
        Keys.clear();
        Values.clear();
    }

private:
    void checkPaired(std::size_t index) const
    {
        if (index >= Values.size())
            throw platform::ArgumentOutOfRangeError("The key at index " + std::to_string(index)
                + " has no value: Values holds " + std::to_string(Values.size()) + ".");
    }

    // "[PlayerPrefs]Created key [key]" when the storage settings have the Info flag.
    static void logCreated(std::string const& key) { logKeyCreated(key); }
};

template <class Map>
concept PrefsMap = std::derived_from<Map, KeyValuePair<typename Map::ValueType>>;

} // namespace Umbo::PrefsType

namespace platform {

// Each map is one JSON object with the arrays "Keys" and "Values".
template <Umbo::PrefsType::PrefsMap Map> struct JsonAdapter<Map> {
    static platform::Json::Value toJson(Map const& map)
    {
        platform::Json::Value out = platform::Json::Value::object();
        out["Keys"] = platform::Json::encode(map.Keys);
        platform::Json::Value values = platform::Json::Value::array();
        for (auto const& value : map.Values)
            values.push_back(Umbo::PrefsType::PrefsValueJson::encode(value));
        out["Values"] = std::move(values);
        return out;
    }

    static platform::Result<void> fromJson(
        platform::Json::Value const& json, Map& into, std::string const& where)
    {
        if (!json.is_object())
            return platform::Json::mismatch(where, "an object", json);
        if (auto keys = json.find("Keys"); keys != json.end()) {
            if (auto result = platform::Json::decode(*keys, into.Keys, where + ".Keys"); !result)
                return result;
        }
        auto values = json.find("Values");
        if (values == json.end())
            return {};
        if (!values->is_array())
            return platform::Json::mismatch(where + ".Values", "an array", *values);
        decltype(into.Values) decoded;
        for (std::size_t i = 0; i < values->size(); ++i) {
            typename decltype(into.Values)::value_type element {};
            auto result = Umbo::PrefsType::PrefsValueJson::decode(
                (*values)[i], element, where + ".Values[" + std::to_string(i) + "]");
            if (!result)
                return result;
            decoded.push_back(std::move(element));
        }
        into.Values = std::move(decoded);
        return {};
    }
};

} // namespace platform
