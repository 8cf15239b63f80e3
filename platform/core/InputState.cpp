/*
 * Turns backend events into flags for one frame and held states that last. beginFrame() must run
 * before the frame's events go through apply(), or the previous frame's presses and releases would
 * show again.
 */
#include "platform/core/InputState.h"

namespace platform {

void InputState::beginFrame()
{
    // Held states and the pointer position are left alone: they last until an event changes them.
    for (auto& key : m_keys) {
        key.down = false;
        key.up = false;
    }
    m_anyKeyDown = false;
    m_pointerDown = false;
    m_pointerUp = false;
}

void InputState::apply(BackendEvent const& event)
{
    switch (event.type) {
    case BackendEvent::Type::KeyDown: {
        auto& key = m_keys[index(event.key)];
        // Auto-repeat from a held key is not a new press.
        if (!key.held) {
            key.down = true;
            m_anyKeyDown = true;
        }
        key.held = true;
        break;
    }
    case BackendEvent::Type::KeyUp: {
        auto& key = m_keys[index(event.key)];
        // A release counts only for a key seen going down, so a stray KeyUp sets no flag.
        if (key.held)
            key.up = true;
        key.held = false;
        break;
    }
    case BackendEvent::Type::PointerDown:
        m_pointerPosition = event.position;
        if (!m_pointerHeld)
            m_pointerDown = true;
        m_pointerHeld = true;
        break;
    case BackendEvent::Type::PointerUp:
        m_pointerPosition = event.position;
        if (m_pointerHeld)
            m_pointerUp = true;
        m_pointerHeld = false;
        break;
    case BackendEvent::Type::PointerMove:
        m_pointerPosition = event.position;
        break;
    default:
        break;
    }
}

} // namespace platform
