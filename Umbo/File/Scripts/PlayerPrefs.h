// PlayerPrefs.h: the toolkit's typed key-value store, kept in its own save file.
#pragma once

#include "Umbo/File/Scripts/Prefs.h"
#include "Umbo/File/Scripts/Serializable.h"

#include <boost/describe.hpp>

#include <string>

namespace Umbo {

// The one store is Serializable<PlayerPrefs>::instance(), fetched afresh before every map an
// operation touches. Nothing here writes the file: the save hooks do, at quit and pause.
class PlayerPrefs final : public Serializable<PlayerPrefs> {
public:
    PLATFORM_TYPE_NAME(PlayerPrefs, "Umbo.PlayerPrefs")

    PrefsType::IntPrefs Int;
    PrefsType::StringPrefs String;
    PrefsType::FloatPrefs Float;
    PrefsType::BoolPrefs Bool;
    PrefsType::QuaternionPrefs Quaternion;
    PrefsType::Vector2Prefs Vector2;
    PrefsType::Vector3Prefs Vector3;
    PrefsType::SpritePrefs Sprite;
    PrefsType::ColorPrefs Color;
    PrefsType::Color32Prefs Color32;

    // A missing key is created (and logged) with the type's default, then set.
    static void SetInt(std::string const& key, int value);
    static void SetFloat(std::string const& key, float value);
    static void SetBool(std::string const& key, bool value);
    static void SetString(std::string const& key, std::string const& value);

    // A missing key is stored with defaultValue, which is returned; a present key's value wins.
    static int GetInt(std::string const& key, int defaultValue);
    static float GetFloat(std::string const& key, float defaultValue);
    static bool GetBool(std::string const& key, bool defaultValue);
    static std::string GetString(std::string const& key, std::string const& defaultValue);

    // NOTE: Asks eight maps: neither Quaternion nor Color32.
    static bool HasKey(std::string const& key);
    // NOTE: Nine maps: Quaternion keeps its keys.
    static void DeleteKey(std::string const& key);
    static void DeleteAll();
};

BOOST_DESCRIBE_STRUCT(
    PlayerPrefs, (), (Int, String, Float, Bool, Quaternion, Vector2, Vector3, Sprite, Color, Color32))

} // namespace Umbo
