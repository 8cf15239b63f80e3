// SceneList.h: the build list: the boot scene at index 0, then "GameScene".
#pragma once

#include <memory>

namespace platform {
class SceneRegistry;
}

namespace content {

class ContentPack;

class SceneList {
public:
    // The pack stays alive as long as the registry's builders.
    static void registerScenes(platform::SceneRegistry& registry, std::shared_ptr<ContentPack const> pack);
};

} // namespace content
