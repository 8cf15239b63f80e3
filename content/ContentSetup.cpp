/*
 * Prepares an engine to find the game's content. Providers for media, the pack, opponents and
 * pools go into the engine's resources, then the settings types are registered, and last the
 * scenes. One content pack is shared by the resource providers and the scene list, and is also
 * handed back to the caller. The order of the registrations matters, because it settles which
 * source wins.
 */
#include "content/ContentSetup.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "Umbo/Core/Scripts/SettingsAssets.h"
#include "Umbo/File/Scripts/Device.h"
#include "Umbo/Pool/Scripts/Pool.h"
#include "content/pack/ContentPack.h"
#include "content/pack/PackResources.h"
#include "content/scenes/OpponentTemplates.h"
#include "content/scenes/SceneList.h"
#include "content/toolkit/PoolTemplates.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/media/MediaResources.h"

namespace content {

namespace {

// Settings assets: a file in the content folder's "assets" wins over the shipped one.
template <class T> void registerSettings()
{
    std::string const& contentFolder = platform::Application::contentPath();
    // With no content folder set, only the shipped settings are registered.
    if (!contentFolder.empty())
        Umbo::SettingsAssets::registerJson<T>(platform::Files::join(contentFolder, "assets"));
    Umbo::SettingsAssets::registerJson<T>(RHYTHM_ASSETS_DIR);
}

} // namespace

std::shared_ptr<ContentPack const> ContentSetup::configure(platform::Engine& engine)
{
    // Media first: WAV files in the content folder replace the pack's clips.
    platform::MediaResources::registerProviders(engine.resources());
    // Shared and const, so its users read the same pack and none can change it.
    auto pack = std::make_shared<ContentPack const>(platform::Application::contentPath());
    PackResources::registerProviders(pack, engine.resources());
    OpponentTemplates::registerProviders(engine.resources());
    PoolTemplates::registerProviders(engine.resources());
    registerSettings<Umbo::Device>();
    registerSettings<Umbo::Audio>();
    registerSettings<Umbo::Pool>();
    SceneList::registerScenes(engine.sceneRegistry(), pack);
    return pack;
}

} // namespace content
