// PointerEvent.h: one pointer press, release or click as the UI's handlers receive it.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEvent {
    Vector2 position; // Screen pixels, origin bottom left.
    PointerButton button { PointerButton::Left };
    Ref<GameObject> hitObject; // The front-most UI element under the pointer, if any.
    Ref<GameObject> pressObject; // Where the press of this gesture was handled.
};

// A component that handles presses on its object (or on a child without a handler of its own).
class PointerDownHandler {
public:
    virtual void onPointerDown(PointerEvent const& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Gets the release of every press its object handled, wherever the pointer is let go.
class PointerUpHandler {
public:
    virtual void onPointerUp(PointerEvent const& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

// A press and a release on the same object.
class PointerClickHandler {
public:
    virtual void onPointerClick(PointerEvent const& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

// Follows a pointer that moves while pressed (a scroll view); a drag that starts takes the click
// away from the press.
class DragHandler {
public:
    virtual void onBeginDrag(PointerEvent const& event) = 0;
    // delta: pixels moved since the last call.
    virtual void onDrag(PointerEvent const& event, Vector2 delta) = 0;
    virtual void onEndDrag(PointerEvent const& event) = 0;

protected:
    ~DragHandler() = default;
};

} // namespace platform
