/*
 * Registers one builder per scene, boot first; only the game scene's builder captures the shared
 * pack, which it dereferences when it runs.
 */
#include "content/scenes/SceneList.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/GameScene.h"
#include "platform/core/SceneRegistry.h"

namespace content {

void SceneList::registerScenes(platform::SceneRegistry& registry, std::shared_ptr<ContentPack const> pack)
{
    registry.add(BootScene::name, [] { BootScene::build(); });
    registry.add(GameScene::name, [pack] { GameScene::build(*pack); });
}

} // namespace content
