/*
 * Passes the calls on to the preference store of the engine that engine() returns, keeping nothing
 * here. save() differs: it goes to the engine's savePreferences(), not to the store's own save().
 */
#include "platform/core/Preferences.h"
#include "platform/core/Engine.h"

namespace platform {

int Preferences::getInt(std::string const& key, int defaultValue)
{
    return engine().preferences().getInt(key, defaultValue);
}
void Preferences::setInt(std::string const& key, int value)
{
    engine().preferences().setInt(key, value);
}
std::string Preferences::getString(std::string const& key, std::string const& defaultValue)
{
    return engine().preferences().getString(key, defaultValue);
}
void Preferences::setString(std::string const& key, std::string const& value)
{
    engine().preferences().setString(key, value);
}
bool Preferences::hasKey(std::string const& key)
{
    return engine().preferences().hasKey(key);
}
void Preferences::deleteKey(std::string const& key)
{
    engine().preferences().deleteKey(key);
}
void Preferences::deleteAll()
{
    engine().preferences().deleteAll();
}
void Preferences::save()
{
    engine().savePreferences();
}

} // namespace platform
