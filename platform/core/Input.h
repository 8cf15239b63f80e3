// Input.h: the current engine's keyboard and pointer state, readable from anywhere on the main thread.
#pragma once

#include "platform/core/Key.h"
#include "platform/core/Vector2.h"

namespace platform {

// See InputState.h for what each test means.
class Input {
public:
    static bool keyDown(Key key);
    static bool keyUp(Key key);
    static bool key(Key key);
    static bool anyKeyDown();
    static Vector2 pointerPosition();
    static bool pointerDown();
    static bool pointerUp();
    static bool pointerHeld();
};

} // namespace platform
