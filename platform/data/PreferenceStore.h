// PreferenceStore.h: the key-value preference store of int and string values, kept in one file.
#pragma once

#include "platform/core/Result.h"

#include <cstddef>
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

    // The game and the SDK keep a few short values here (ids, codes, a language, a small remote
    // configuration): well under a kilobyte. A file a thousand times larger is no file of ours,
    // and reading it would cost its size in memory and time at every start.
    static constexpr std::size_t maxFileBytes = std::size_t { 1 } << 20;

    // Loads the file at `path` and remembers the path for save(). A missing file gives an empty
    // store. A damaged file also gives an empty store and an error to report; the file is left
    // alone until a value is set, and its bytes are kept beside it as `path` + ".damaged" (the
    // earlier copies as Files::keepDamagedCopy keeps them). A file over maxFileBytes is not read
    // but renamed to that copy's name, with an error. A file that is there but cannot be read
    // (or no copy of a damaged one can be kept) gives an empty store and an error, and is left
    // untouched: save() then refuses to write over it.
    [[nodiscard]] Result<void> load(std::string_view path);

    // Writes the values to the loaded path when they changed since the last load or save;
    // does nothing when clean. Fails when no path was loaded, when the loaded file is left
    // untouched, or when the write fails (the store then stays dirty and the old file whole).
    [[nodiscard]] Result<void> save();

    bool isDirty() const { return m_dirty; }
    std::string const& path() const { return m_path; }

private:
    using Value = std::variant<std::int32_t, std::string>;

    std::map<std::string, Value, std::less<>> m_values;
    std::string m_path;
    // Why the file at m_path must not be written over; empty when it may be.
    std::string m_leftUntouched;
    bool m_dirty { false };
};

} // namespace platform
