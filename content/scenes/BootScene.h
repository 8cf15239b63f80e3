// BootScene.h: builds the boot scene: the loading screen with StartScene, the store's update gate, and the
// SDK's and toolkit's persistent managers.
#pragma once

namespace content {

class BootScene {
public:
    static constexpr char const* name = "BootScene";
    static void build();
};

} // namespace content
