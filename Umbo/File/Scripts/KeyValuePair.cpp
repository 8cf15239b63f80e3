/*
 * Logs new keys outside the map template, so the template's header needs neither the storage
 * settings nor the log.
 */
#include "Umbo/File/Scripts/KeyValuePair.h"

#include "Umbo/Core/Scripts/String.h"
#include "Umbo/File/Scripts/Device.h"
#include "platform/core/Log.h"

namespace Umbo::PrefsType {

void logKeyCreated(std::string const& key)
{
    if (hasFlag(Device::instance().logType, LogType::Info))
        platform::Log::info(String::format("[PlayerPrefs]Created key [{0}]", FormatArg(key)));
}

} // namespace Umbo::PrefsType
