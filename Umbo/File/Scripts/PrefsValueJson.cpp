/*
 * Converts the structured value types of the typed maps to JSON and back. Apart from the sprite's,
 * each encode overload hands name and value pairs to object, and each decode overload hands the
 * same names with field pointers to fill. The names must therefore agree in both directions: one
 * changed on a single side would no longer be found when reading, and its field would silently
 * keep its old value.
 */
#include "Umbo/File/Scripts/PrefsValueJson.h"

#include <initializer_list>
#include <utility>

namespace Umbo::PrefsType {

namespace {

template <class Component> using Named = std::pair<char const*, Component*>;

// Callers name Component explicitly, as it cannot be deduced from nested braces.
template <class Component>
platform::Json::Value object(std::initializer_list<std::pair<char const*, Component>> components)
{
    platform::Json::Value out = platform::Json::Value::object();
    for (auto const& [name, value] : components)
        out[name] = platform::Json::encode(value);
    return out;
}

// Missing components keep their current values, like missing keys of any object.
template <class Component>
platform::Result<void> fill(platform::Json::Value const& json, std::string const& where,
    std::initializer_list<Named<Component>> components)
{
    if (!json.is_object())
        return platform::Json::mismatch(where, "an object", json);
    // Fields are written in list order, straight into the target, so a failure at y leaves a new x
    // in place. Reading {"x":1} into (0, 5) gives (1, 5).
    for (auto const& [name, field] : components) {
        auto found = json.find(name);
        if (found == json.end())
            continue;
        // The name extends the path for messages: y of the third value is passed on as
        // ".Values[2].y" after the map's own path.
        if (auto result = platform::Json::decode(*found, *field, where + "." + name); !result)
            return result;
    }
    return {};
}

} // namespace

platform::Json::Value PrefsValueJson::encode(platform::Vector2 const& value)
{
    return object<float>({ { "x", value.x }, { "y", value.y } });
}

platform::Json::Value PrefsValueJson::encode(platform::Vector3 const& value)
{
    return object<float>({ { "x", value.x }, { "y", value.y }, { "z", value.z } });
}

platform::Json::Value PrefsValueJson::encode(platform::Quaternion const& value)
{
    return object<float>({ { "x", value.x }, { "y", value.y }, { "z", value.z }, { "w", value.w } });
}

platform::Json::Value PrefsValueJson::encode(platform::Color const& value)
{
    return object<float>({ { "r", value.r }, { "g", value.g }, { "b", value.b }, { "a", value.a } });
}

platform::Json::Value PrefsValueJson::encode(platform::Color32 const& value)
{
    return object<std::uint8_t>({ { "r", value.r }, { "g", value.g }, { "b", value.b }, { "a", value.a } });
}

platform::Json::Value PrefsValueJson::encode(std::shared_ptr<platform::Sprite> const&)
{
    // The null keeps the sprite's slot in the array: three sprites give three nulls, so Values
    // stays as long as Keys.
    return nullptr;
}

platform::Result<void> PrefsValueJson::decode(
    platform::Json::Value const& json, platform::Vector2& into, std::string const& where)
{
    return fill<float>(json, where, { { "x", &into.x }, { "y", &into.y } });
}

platform::Result<void> PrefsValueJson::decode(
    platform::Json::Value const& json, platform::Vector3& into, std::string const& where)
{
    return fill<float>(json, where, { { "x", &into.x }, { "y", &into.y }, { "z", &into.z } });
}

platform::Result<void> PrefsValueJson::decode(
    platform::Json::Value const& json, platform::Quaternion& into, std::string const& where)
{
    return fill<float>(
        json, where, { { "x", &into.x }, { "y", &into.y }, { "z", &into.z }, { "w", &into.w } });
}

platform::Result<void> PrefsValueJson::decode(
    platform::Json::Value const& json, platform::Color& into, std::string const& where)
{
    return fill<float>(
        json, where, { { "r", &into.r }, { "g", &into.g }, { "b", &into.b }, { "a", &into.a } });
}

platform::Result<void> PrefsValueJson::decode(
    platform::Json::Value const& json, platform::Color32& into, std::string const& where)
{
    // Component must match the std::uint8_t channels, because fill takes pointers to them;
    // fill<float> would not compile here.
    return fill<std::uint8_t>(
        json, where, { { "r", &into.r }, { "g", &into.g }, { "b", &into.b }, { "a", &into.a } });
}

platform::Result<void> PrefsValueJson::decode(
    platform::Json::Value const&, std::shared_ptr<platform::Sprite>& into, std::string const&)
{
    // The JSON is not looked at, so whatever stands there succeeds.
    into = nullptr;
    return {};
}

} // namespace Umbo::PrefsType
