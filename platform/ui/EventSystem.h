// EventSystem.h: turns the pointer's presses and releases into UI pointer events and clicks.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRaycast.h"

#include <vector>

namespace platform {

// Each frame the current event system reads the pointer from the input. A press goes to the
// front-most UI element under the pointer, or rather to the first object from there up its parents
// that handles presses; the release goes to that same object wherever the pointer is then; a click
// goes to the first click-handling object above the pressed element when the release finds the
// same one there. A press dragged more than dragThreshold pixels under a drag-handling object (a
// scroll view) is followed by the first such object above the pressed element and gives no click.
// Every active and enabled handler component of the chosen object gets the event, in component order.
class EventSystem final : public ComponentOf<EventSystem> {
public:
    // The most recently enabled event system that is still active and enabled; null when none.
    static EventSystem* current();

    // Every raycast target under the event's position, front-most first, appended to hits.
    void raycastAll(PointerEvent const& event, std::vector<RaycastResult>& hits) const;
    bool isPointerOverUi(Vector2 position) const;

    static constexpr float dragThreshold = 10;

    // What the frame does with the input's pointer, callable directly (scripts, tests).
    void pointerDown(Vector2 position, PointerButton button = PointerButton::Left);
    void pointerMove(Vector2 position);
    void pointerUp(Vector2 position, PointerButton button = PointerButton::Left);
    // A press and a release at the centre of the object's rectangle, as a finger would give
    // them: whatever lies in front there gets them. Returns false, doing nothing, when the object
    // has no place on screen, and false after the gesture when the front-most element there was
    // neither the object nor one of its descendants (something covers it, or it takes no pointer).
    bool clickObject(GameObject& object);

    // The object holding the current press; unset between presses.
    Ref<GameObject> const& pressedObject() const { return m_pressed; }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFrame(float deltaSeconds) override;

private:
    Ref<GameObject> m_pressed; // Got the press.
    Ref<GameObject> m_clickTarget; // Will get the click if the release lands on it.
    Ref<GameObject> m_dragTarget; // Follows the pointer once it moves far enough.
    Vector2 m_pressPosition;
    Vector2 m_lastPosition;
    bool m_pressing { false };
    bool m_dragging { false };
};

} // namespace platform
