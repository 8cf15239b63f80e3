// Scenes.h: loading scenes in place of the loaded one, from anywhere on the main thread.
#pragma once

#include "platform/core/AsyncOperation.h"

#include <string>

namespace platform {

class SceneRegistry;

// A load replaces the loaded scene: every object is destroyed (disable and destroying callbacks
// run, routines are dropped) except objects marked to survive scene loads (with their children)
// and hide-and-don't-save objects. Then the new scene is built; all its wakes run before any of
// its first-frame callbacks.
// Called during a frame, a load happens at that frame's end, after the destruction of the frame;
// called between frames (start-up, tests) it happens at once.
class Scenes {
public:
    // Unknown names and indices are logged as errors and change nothing.
    static void load(std::string const& name);
    static void load(int buildIndex);
    // Done at the end of the frame that loads it (the next frame's, when called between frames).
    static AsyncOperation loadAsync(std::string const& name);

    // Empty before any scene was loaded.
    static std::string activeSceneName();
    static int activeSceneIndex();
    static SceneRegistry& registry();
};

} // namespace platform
