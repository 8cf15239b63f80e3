// BackendEvent.h: one thing that happened outside the engine (input, application events, screen changes).
#pragma once

#include "platform/core/Key.h"
#include "platform/core/Vector2.h"

namespace platform {

struct BackendEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Pause, Focus, Quit, ScreenSize };

    Type type { Type::Quit };
    Key key { Key::Unknown }; // KeyDown, KeyUp.
    Vector2 position; // Pointer events: screen pixels, origin bottom left.
    bool flag { false }; // Pause: paused; Focus: has focus.
    int width { 0 }; // ScreenSize.
    int height { 0 };
};

} // namespace platform
