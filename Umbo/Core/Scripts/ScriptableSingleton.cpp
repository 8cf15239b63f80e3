#include "Umbo/Core/Scripts/ScriptableSingleton.h"

#include "Umbo/Core/Scripts/String.h"
#include "platform/core/Log.h"

namespace Umbo {

platform::Resources& ScriptableSingleton<>::resources()
{
    // FIXME: Move to the engine's registry once the engine owns one; settings assets live for the
    // process either way.
    static platform::Resources registry;
    return registry;
}

void ScriptableSingleton<>::logInitialized(std::string const& nickname)
{
    platform::Log::info(
        String::color(String::format("{0} Initialized", FormatArg(nickname)), platform::Color::blue()));
}

void ScriptableSingleton<>::logMissing(std::string const& resourceName)
{
    platform::Log::error("Settings asset \"" + resourceName
        + "\" is missing from the resources; using its defaults until the process ends.");
}

} // namespace Umbo
