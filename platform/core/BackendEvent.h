// BackendEvent.h: one thing that happened outside the engine (input, application events, screen changes).
#pragma once

#include "platform/core/Key.h"
#include "platform/core/Vector2.h"

namespace platform {

// Carries any kind of outside event in one flat value, where type decides which of the other
// fields mean something. The static makers are the intended way to build one: each sets the type
// with its own fields and leaves the rest at their defaults. Since it holds plain values, it can
// be queued and copied freely.
struct BackendEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Pause, Focus, Quit, ScreenSize };

    Type type { Type::Quit };
    Key key { Key::Unknown }; // KeyDown, KeyUp.
    Vector2 position; // Pointer events: screen pixels, origin bottom left.
    bool flag { false }; // Pause: paused; Focus: has focus.
    int width { 0 }; // ScreenSize.
    int height { 0 };

    static BackendEvent keyDown(Key key) { return withKey(Type::KeyDown, key); }
    static BackendEvent keyUp(Key key) { return withKey(Type::KeyUp, key); }
    static BackendEvent pointerDown(Vector2 at) { return atPosition(Type::PointerDown, at); }
    static BackendEvent pointerUp(Vector2 at) { return atPosition(Type::PointerUp, at); }
    static BackendEvent pointerMove(Vector2 at) { return atPosition(Type::PointerMove, at); }
    static BackendEvent pause(bool paused) { return withFlag(Type::Pause, paused); }
    static BackendEvent focus(bool focused) { return withFlag(Type::Focus, focused); }
    // Relies on type defaulting to Quit; changing that default would change what this returns.
    static BackendEvent quit() { return {}; }
    static BackendEvent screenSize(int width, int height)
    {
        BackendEvent event;
        event.type = Type::ScreenSize;
        event.width = width;
        event.height = height;
        return event;
    }

private:
    static BackendEvent withKey(Type type, Key key)
    {
        // Starting from a default event matters, since its type is Quit until the next line
        // replaces it.
        BackendEvent event;
        event.type = type;
        event.key = key;
        return event;
    }
    static BackendEvent atPosition(Type type, Vector2 at)
    {
        BackendEvent event;
        event.type = type;
        event.position = at;
        return event;
    }
    static BackendEvent withFlag(Type type, bool flag)
    {
        BackendEvent event;
        event.type = type;
        event.flag = flag;
        return event;
    }
};

} // namespace platform
