/*
 * Starts a run by configuring the engine's content and then loading scene 0 if any scene is
 * registered by then, and joins the analytics workers when the frame loop asks.
 */
#include "app/GameBoot.h"

#include "content/ContentSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/services/Services.h"

namespace app {

void GameBoot::start(platform::Engine& engine)
{
    content::ContentSetup::configure(engine);
    if (engine.sceneRegistry().count() > 0)
        platform::Scenes::load(0);
    else
        platform::Log::info("No boot scene is registered: running an empty scene.");
}

bool GameBoot::settleWorkers(platform::Engine&)
{
    platform::Services::analytics().joinWorkers();
    return false;
}

} // namespace app
