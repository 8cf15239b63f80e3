// Preferences.h: the current engine's key-value store of ints and strings, persisted by itself.
#pragma once

#include <string>

namespace platform {

// Saved atomically to the persistent data folder at pause, quit and engine teardown; nothing needs
// to call a save. The default applies to a missing key only: a string read of an int value gives "",
// an int read of a string value gives 0.
class Preferences {
public:
    static int getInt(std::string const& key, int defaultValue = 0);
    static void setInt(std::string const& key, int value);
    static std::string getString(std::string const& key, std::string const& defaultValue = "");
    static void setString(std::string const& key, std::string const& value);
    static bool hasKey(std::string const& key);
    static void deleteKey(std::string const& key);
    static void deleteAll();
    // Writes now; the engine also does it by itself.
    static void save();
};

} // namespace platform
