// GameBoot.h: how every rhythm run starts the game: the content handed to the engine, the boot scene
// loaded, and the analytics worker settled after each frame.
#pragma once

namespace platform {
class Engine;
}

namespace app {

class GameBoot {
public:
    // Registers the media providers, the content pack, the settings assets and the scenes, then
    // loads scene 0 (the boot scene).
    static void start(platform::Engine& engine);
    // For Runner's per-frame question; never ends the run. NOTE: the virtual clock can run many
    // frames while a worker thread is still starting, so the analytics check's continuation is
    // waited for here, as a device's real time would; it only sets two flags.
    static bool settleWorkers(platform::Engine& engine);
};

} // namespace app
