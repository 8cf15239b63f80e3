/*
 * Routes typed reads and writes to one map per value type inside the process-wide store. Setters
 * and getters go through two shared templates that first make sure the key exists, so a read can
 * also change what is saved. The maps are independent: the same key may hold an int and a string
 * at once.
 */
#include "Umbo/File/Scripts/PlayerPrefs.h"

namespace Umbo {

namespace {

PlayerPrefs& store()
{
    return Serializable<PlayerPrefs>::instance();
}

template <class Map, class T> void setValue(Map& map, std::string const& key, T const& value)
{
    // InitKey leaves a present key alone and set skips a missing one, so both calls are needed:
    // for a new key with value 5, the map holds 0, then 5.
    map.InitKey(key, T {});
    map.set(key, value);
}

template <class Map, class T> T getValue(Map& map, std::string const& key, T const& defaultValue)
{
    // After this the lookup finds the key: a first read with default 3 stores and returns 3, and a
    // later read with default 7 still returns 3.
    map.InitKey(key, defaultValue);
    return map[key];
}

} // namespace

void PlayerPrefs::SetInt(std::string const& key, int value)
{
    setValue(store().Int, key, value);
}

void PlayerPrefs::SetFloat(std::string const& key, float value)
{
    setValue(store().Float, key, value);
}

void PlayerPrefs::SetBool(std::string const& key, bool value)
{
    setValue(store().Bool, key, value);
}

void PlayerPrefs::SetString(std::string const& key, std::string const& value)
{
    setValue(store().String, key, value);
}

int PlayerPrefs::GetInt(std::string const& key, int defaultValue)
{
    return getValue(store().Int, key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string const& key, float defaultValue)
{
    return getValue(store().Float, key, defaultValue);
}

bool PlayerPrefs::GetBool(std::string const& key, bool defaultValue)
{
    return getValue(store().Bool, key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string const& key, std::string const& defaultValue)
{
    return getValue(store().String, key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string const& key)
{
    return store().Int.HasKey(key) || store().Float.HasKey(key) || store().String.HasKey(key)
        || store().Bool.HasKey(key) || store().Vector2.HasKey(key) || store().Vector3.HasKey(key)
        || store().Sprite.HasKey(key) || store().Color.HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string const& key)
{
    // Each Delete drops just the last occurrence in its map, so a key repeated there survives one
    // call.
    store().Int.Delete(key);
    store().Float.Delete(key);
    store().String.Delete(key);
    store().Bool.Delete(key);
    store().Vector2.Delete(key);
    store().Vector3.Delete(key);
    store().Sprite.Delete(key);
    store().Color.Delete(key);
    store().Color32.Delete(key);
}

void PlayerPrefs::DeleteAll()
{
    store().Int.Clear();
    store().Bool.Clear();
    store().Float.Clear();
    store().String.Clear();
    store().Vector2.Clear();
    store().Vector3.Clear();
    store().Sprite.Clear();
    store().Color.Clear();
    store().Color32.Clear();
}

} // namespace Umbo
