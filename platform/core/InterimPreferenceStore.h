// InterimPreferenceStore.h: an in-memory preference store standing in until the data room's file-backed one is in.
#pragma once

#include "platform/core/Result.h"

#include <map>
#include <string>
#include <variant>

namespace platform {

namespace interim {

// Keeps ints and strings under one set of keys and tracks whether they changed since save() last
// ran. A key holds one value of one type, so setInt() on a key that held a string replaces the
// string.
class PreferenceStore {
public:
    Result<void> load(std::string path)
    {
        m_path = std::move(path);
        return {};
    }
    Result<void> save()
    {
        m_dirty = false;
        return {};
    }
    bool dirty() const { return m_dirty; }

    int getInt(std::string const& key, int defaultValue = 0) const
    {
        auto found = m_values.find(key);
        if (found == m_values.end())
            return defaultValue;
        // get_if gives null when the key holds a string, and the answer is then 0 even if the
        // caller passed another default.
        auto const* value = std::get_if<int>(&found->second);
        return value ? *value : 0;
    }
    void setInt(std::string const& key, int value)
    {
        m_values[key] = value;
        m_dirty = true;
    }
    std::string getString(std::string const& key, std::string const& defaultValue = "") const
    {
        auto found = m_values.find(key);
        if (found == m_values.end())
            return defaultValue;
        auto const* value = std::get_if<std::string>(&found->second);
        return value ? *value : std::string {};
    }
    void setString(std::string const& key, std::string const& value)
    {
        m_values[key] = value;
        m_dirty = true;
    }
    bool hasKey(std::string const& key) const { return m_values.contains(key); }
    // Deleting a missing key is no change, and |= keeps an earlier change marked.
    void deleteKey(std::string const& key) { m_dirty |= m_values.erase(key) > 0; }
    void deleteAll()
    {
        m_values.clear();
        m_dirty = true;
    }

private:
    std::map<std::string, std::variant<int, std::string>> m_values;
    std::string m_path;
    bool m_dirty { false };
};

} // namespace interim

using PreferenceStore = interim::PreferenceStore;

} // namespace platform
