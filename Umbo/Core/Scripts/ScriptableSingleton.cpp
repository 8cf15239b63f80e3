/*
 * Holds the parts of the settings singleton that don't depend on the asset type: finding the
 * current engine's resources and writing the log lines.
 */
#include "Umbo/Core/Scripts/ScriptableSingleton.h"

#include "Umbo/Core/Scripts/String.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace Umbo {

platform::Resources& ScriptableSingleton<>::resources()
{
    // The engine is looked up on each call, so a registry is never kept beyond the engine it
    // belongs to.
    auto* engine = platform::Engine::current();
    if (!engine)
        throw platform::NullReferenceError(
            "Settings assets load from the engine's resources: start an engine first.");
    return engine->resources();
}

void ScriptableSingleton<>::logInitialized(std::string const& nickname)
{
    // The nickname is passed as an argument, so braces in it are not read as placeholders.
    platform::Log::info(
        String::color(String::format("{0} Initialized", FormatArg(nickname)), platform::Color::blue()));
}

void ScriptableSingleton<>::logMissing(std::string const& resourceName)
{
    platform::Log::error("Settings asset \"" + resourceName
        + "\" is missing from the resources; using its defaults until the process ends.");
}

} // namespace Umbo
