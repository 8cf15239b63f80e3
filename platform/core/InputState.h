// InputState.h: keyboard and pointer state of the current frame, fed by the backend's events.
#pragma once

#include "platform/core/BackendEvent.h"
#include "platform/core/Key.h"
#include "platform/core/Vector2.h"

#include <array>

namespace platform {

class InputState {
public:
    // Pressed during this frame (down and up in one frame count as both).
    bool keyDown(Key key) const { return m_keys[index(key)].down; }
    // Released during this frame.
    bool keyUp(Key key) const { return m_keys[index(key)].up; }
    // Held at the end of the frame's input.
    bool key(Key key) const { return m_keys[index(key)].held; }
    bool anyKeyDown() const { return m_anyKeyDown; }

    // Screen pixels, origin bottom left.
    Vector2 pointerPosition() const { return m_pointerPosition; }
    bool pointerDown() const { return m_pointerDown; }
    bool pointerUp() const { return m_pointerUp; }
    bool pointerHeld() const { return m_pointerHeld; }

    // Frame loop: forgets this-frame flags before the new frame's events.
    void beginFrame();
    // Frame loop: input events change the state; others are ignored here.
    void apply(BackendEvent const& event);

private:
    struct KeyState {
        bool down { false };
        bool up { false };
        bool held { false };
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::array<KeyState, keyCount> m_keys {};
    Vector2 m_pointerPosition;
    bool m_anyKeyDown { false };
    bool m_pointerDown { false };
    bool m_pointerUp { false };
    bool m_pointerHeld { false };
};

} // namespace platform
