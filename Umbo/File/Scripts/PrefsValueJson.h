// PrefsValueJson.h: the JSON form of one value of a typed key-value map.
#pragma once

#include "platform/core/Vector.h"
#include "platform/data/Json.h"
#include "platform/media/Sprite.h"

#include <memory>
#include <string>

namespace Umbo::PrefsType {

// Vectors, rotations and colours are objects of their components ({"x":1,"y":2}); text, numbers
// and booleans are themselves. A sprite is a reference to a loaded picture, which a file cannot
// carry: it is written as null and read back as no sprite.
class PrefsValueJson final {
public:
    PrefsValueJson() = delete;

    template <class T> static platform::Json::Value encode(T const& value)
    {
        return platform::Json::encode(value);
    }
    static platform::Json::Value encode(platform::Vector2 const& value);
    static platform::Json::Value encode(platform::Vector3 const& value);
    static platform::Json::Value encode(platform::Quaternion const& value);
    static platform::Json::Value encode(platform::Color const& value);
    static platform::Json::Value encode(platform::Color32 const& value);
    static platform::Json::Value encode(std::shared_ptr<platform::Sprite> const& value);

    template <class T>
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, T& into, std::string const& where)
    {
        return platform::Json::decode(json, into, where);
    }
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, platform::Vector2& into, std::string const& where);
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, platform::Vector3& into, std::string const& where);
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, platform::Quaternion& into, std::string const& where);
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, platform::Color& into, std::string const& where);
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, platform::Color32& into, std::string const& where);
    [[nodiscard]] static platform::Result<void> decode(
        platform::Json::Value const& json, std::shared_ptr<platform::Sprite>& into, std::string const& where);
};

} // namespace Umbo::PrefsType
