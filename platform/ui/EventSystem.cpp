/*
 * Turns the pointer's state in each frame into press, drag, release and click calls on UI objects.
 * onFrame() feeds pointerDown(), pointerMove() and pointerUp(), and clickObject() uses the same
 * path for a click from code. A press picks its targets by walking up from the front hit, and
 * later moves and the release go to those targets wherever the pointer is by then. Targets are
 * held as Ref, because handlers may destroy objects between the steps.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace platform {

namespace {

// Enabled event systems, oldest first.
std::vector<Ref<EventSystem>>& enabledSystems()
{
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// The handler types are not components themselves, so each live component is cast across to the
// wanted interface. The result follows component order.
template <class Handler> std::vector<Handler*> handlersOn(GameObject& object)
{
    std::vector<Handler*> handlers;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        if (!component.isActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<Handler*>(&component))
            handlers.push_back(handler);
    }
    return handlers;
}

// The hit object or its nearest ancestor with a live handler of that kind.
template <class Handler> GameObject* handlingObject(GameObject* from)
{
    for (GameObject* at = from; at;) {
        if (!handlersOn<Handler>(*at).empty())
            return at;
        Transform* parent = at->transform().parent();
        at = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Handlers may destroy or deactivate things: take the list first, then call each that still lives.
template <class Handler, class Call> void send(GameObject& object, Call call)
{
    std::vector<Ref<Component>> targets;
    for (Handler* handler : handlersOn<Handler>(object))
        targets.emplace_back(dynamic_cast<Component&>(*handler));
    for (auto const& target : targets) {
        Component* component = target.get();
        if (component && component->isActiveAndEnabled())
            call(*dynamic_cast<Handler*>(component));
    }
}

// Null when nothing is hit; handlingObject() accepts that and finds no target.
GameObject* frontHit(Vector2 position)
{
    auto hits = UiRaycast::raycastAll(position);
    return hits.empty() ? nullptr : hits.front().object.get();
}

} // namespace

void EventSystem::onEnabled()
{
    auto& systems = enabledSystems();
    // Removing any earlier entry first keeps the system listed once and moves it to the end, where
    // current() looks first.
    std::erase(systems, Ref<EventSystem>(*this));
    systems.emplace_back(*this);
}

void EventSystem::onDisabled()
{
    std::erase(enabledSystems(), Ref<EventSystem>(*this));
    // A press cut off by the disable gets no release and no click.
    m_pressed.reset();
    m_clickTarget.reset();
    m_dragTarget.reset();
    m_pressing = false;
    m_dragging = false;
}

void EventSystem::onFrame(float)
{
    // Only one event system reads the pointer, or a second one would click everything twice.
    if (current() != this)
        return;
    // Press, move, release, in this order, so that a press and release seen in the same frame
    // still make a full click.
    if (Input::pointerDown())
        pointerDown(Input::pointerPosition());
    if (m_pressing && Input::pointerPosition() != m_lastPosition)
        pointerMove(Input::pointerPosition());
    if (Input::pointerUp())
        pointerUp(Input::pointerPosition());
}

EventSystem* EventSystem::current()
{
    auto& systems = enabledSystems();
    // Dead entries go first, because the loop below dereferences each one it visits. Walking
    // backwards makes the most recently enabled live system the current one.
    std::erase_if(systems, [](Ref<EventSystem> const& system) { return !system.alive(); });
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        if ((*it)->isActiveAndEnabled())
            return it->get();
    }
    return nullptr;
}

void EventSystem::raycastAll(PointerEvent const& event, std::vector<RaycastResult>& hits) const
{
    auto found = UiRaycast::raycastAll(event.position);
    // Hits are appended; what the caller already has in the list stays.
    hits.insert(hits.end(), found.begin(), found.end());
}

bool EventSystem::isPointerOverUi(Vector2 position) const
{
    return !UiRaycast::raycastAll(position).empty();
}

void EventSystem::pointerDown(Vector2 position, PointerButton button)
{
    // A second press without a release (a lost event) ends the first one first.
    if (m_pressing)
        pointerUp(m_pressPosition, button);
    // Looked up only after an unfinished press has ended, since its handlers may have changed what
    // lies under the pointer.
    GameObject* hit = frontHit(position);
    PointerEvent event { position, button, Ref<GameObject>(hit), {} };
    // Each kind of handler is searched for on its own, so one press can have different targets: a
    // button inside a draggable list takes the press and click while the list takes the drag.
    GameObject* pressed = handlingObject<PointerDownHandler>(hit);
    GameObject* clickTarget = handlingObject<PointerClickHandler>(hit);
    // All press state is stored before any handler runs. If a handler disables this event system,
    // the clearing in onDisabled() is then not overwritten.
    m_pressed = Ref<GameObject>(pressed);
    m_clickTarget = Ref<GameObject>(clickTarget);
    m_dragTarget = Ref<GameObject>(handlingObject<DragHandler>(hit));
    m_pressPosition = position;
    m_lastPosition = position;
    m_pressing = true;
    m_dragging = false;
    if (pressed) {
        event.pressObject = m_pressed;
        send<PointerDownHandler>(
            *pressed, [&](PointerDownHandler& handler) { handler.onPointerDown(event); });
    }
}

bool EventSystem::clickObject(GameObject& object)
{
    auto rect = UiRect::screenRectOf(object);
    if (!rect)
        return false;
    Vector2 const position = rect->center();
    GameObject* hit = frontHit(position);
    // The click goes to whatever is in front at the object's centre, even if that is something
    // else. The result tells whether it was this object or one below it, judged before the
    // handlers can change the scene.
    bool const reached = hit && (hit == &object || hit->transform().isChildOf(object.transform()));
    pointerDown(position);
    pointerUp(position);
    return reached;
}

void EventSystem::pointerMove(Vector2 position)
{
    if (!m_pressing)
        return;
    PointerEvent event { position, PointerButton::Left, Ref<GameObject>(frontHit(position)), m_pressed };
    Vector2 const delta = position - m_lastPosition;
    // Updated even when no drag follows, so the first onDrag() carries the latest step only. Were
    // the threshold 10, moves to 6 and then 12 would begin the drag with a delta of 6.
    m_lastPosition = position;
    // Without anything to drag, moving is no drag: a button still gets its click.
    GameObject* target = m_dragTarget.get();
    if (!target)
        return;
    if (!m_dragging) {
        // Measured from where the press began, so many small moves add up to a drag. A distance of
        // exactly the threshold is not one yet.
        if (Vector2::distance(position, m_pressPosition) <= dragThreshold)
            return;
        m_dragging = true;
        // A dragged press is no click, wherever it ends.
        m_clickTarget.reset();
        send<DragHandler>(*target, [&](DragHandler& handler) { handler.onBeginDrag(event); });
    }
    send<DragHandler>(*target, [&](DragHandler& handler) { handler.onDrag(event, delta); });
}

void EventSystem::pointerUp(Vector2 position, PointerButton button)
{
    if (!m_pressing)
        return;
    // A release at a new place counts as a move first, so the drag sees its final position and may
    // even begin here, which cancels the click.
    if (position != m_lastPosition)
        pointerMove(position);
    m_pressing = false;
    // The press is moved into locals before any handler runs, so a handler that starts a new press
    // or disables this system cannot disturb the rest of this release.
    Ref<GameObject> const pressed = std::exchange(m_pressed, {});
    Ref<GameObject> const clickTarget = std::exchange(m_clickTarget, {});
    Ref<GameObject> const dragTarget = std::exchange(m_dragTarget, {});
    GameObject* hit = frontHit(position);
    PointerEvent event { position, button, Ref<GameObject>(hit), pressed };
    // The order is end of drag, release, click. Each target is fetched from its Ref just before
    // use, as an earlier handler may have destroyed it.
    if (std::exchange(m_dragging, false)) {
        if (GameObject* object = dragTarget.get())
            send<DragHandler>(*object, [&](DragHandler& handler) { handler.onEndDrag(event); });
    }
    if (GameObject* object = pressed.get())
        send<PointerUpHandler>(*object, [&](PointerUpHandler& handler) { handler.onPointerUp(event); });
    GameObject* target = clickTarget.get();
    // The front object is looked up again because the release handlers may have changed the scene.
    // Comparing handling objects rather than hits lets a press on a button's label and a release
    // on its icon still count as a click.
    if (target && handlingObject<PointerClickHandler>(frontHit(position)) == target)
        send<PointerClickHandler>(
            *target, [&](PointerClickHandler& handler) { handler.onPointerClick(event); });
}

} // namespace platform
