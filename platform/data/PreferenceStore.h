// PreferenceStore.h: the key-value preference store of int and string values, kept in one file.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Each key holds an int or a string. A string read of an int value gives "", an int read of a
// string value gives 0 (the defaults play no part then: the key exists). The file is a JSON
// object of the values ({"CHAR_ID":3,"qsdk_key_device_id":"abc"}), written atomically.
class PreferenceStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Loads the file at `path` and remembers the path for save(). A missing file gives an empty
    // store. A damaged file also gives an empty store and an error to report; the file is left
    // alone until a value is set, and its bytes are kept beside it as `path` + ".damaged" (the
    // earlier copies as Files::keepDamagedCopy keeps them).
    [[nodiscard]] Result<void> load(std::string_view path);

    // Writes the values to the loaded path when they changed since the last load or save;
    // does nothing when clean. Fails when no path was loaded or the write fails (the store
    // then stays dirty and the old file whole).
    [[nodiscard]] Result<void> save();

    bool isDirty() const { return m_dirty; }
    std::string const& path() const { return m_path; }

private:
    using Value = std::variant<std::int32_t, std::string>;

    std::map<std::string, Value, std::less<>> m_values;
    std::string m_path;
    bool m_dirty { false };
};

} // namespace platform
