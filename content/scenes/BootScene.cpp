#include "content/scenes/BootScene.h"

#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/FANInit.h"
#include "Game/Scripts/StartScene.h"
#include "Umbo/Audio/Scripts/AudioInitiator.h"
#include "content/scenes/SceneKit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace content {

namespace {

void buildLoadingScreen(StartScene& start)
{
    auto& canvas = SceneKit::canvas("Canvas");
    auto& screen = SceneKit::fill("LoadingScreen", canvas).gameObject();
    start.loading = SceneKit::label("Loading", screen, "Loading", { 0, 0 }, 64);
    start.txtVer = SceneKit::label("Version", screen, "", { 0, -1000 }, 36);
}

// The SDK's persistent singletons claim themselves here and live on through every later scene.
void buildSdkManagers()
{
    SceneKit::object("NetMonobehavior", nullptr).addComponent<NetMonobehavior>();
    SceneKit::object("IronSourceManager", nullptr).addComponent<QueltaSDK::Advertising::IronSourceManager>();
    SceneKit::object("FANInit", nullptr).addComponent<FANInit>();
}

} // namespace

void BootScene::build()
{
    auto& boot = SceneKit::object("StartScene", nullptr);
    auto& start = boot.addComponent<StartScene>();
    boot.addComponent<GoogleForceUpdate>();
    buildLoadingScreen(start);
    buildSdkManagers();
    // Wakes with the boot scene, before anything can play through the audio registry.
    SceneKit::object("AudioInitiator", nullptr).addComponent<Umbo::AudioInitiator>();
}

} // namespace content
