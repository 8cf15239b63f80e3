/*
 * Drives a component through waking, enabling and disabling, and passes its routines, delayed
 * calls and destroy requests to the current engine. Activation enters at wakeAndEnable, while
 * setEnabled(false) and leaveHierarchy both end in runDisable. m_live marks the span between
 * enable and disable, and trigger notifications are dropped outside it. Overridable callbacks run
 * from here go through CallbackGuard.
 */
#include "platform/core/Component.h"
#include "platform/core/CallbackGuard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include "platform/core/TypeLabel.h"

#include <cassert>
#include <typeinfo>

namespace platform {

// The owner, the lifecycle flags, the hook bits and the slots keep their defaults, so the copy can
// be attached and woken afresh. The invokables can be shared by value because their functions take
// the component as an argument instead of holding one.
Component::Component(Component const& other)
    : Object(other)
    , m_invokables(other.m_invokables)
    , m_enabled(other.m_enabled)
{
}

Component::~Component()
{
    // Without a current engine there are no callback lists or routines to leave.
    if (auto* current = Engine::current()) {
        current->frameCallbacks().remove(*this);
        current->routines().stopAll(*this);
    }
}

GameObject& Component::gameObject() const
{
    assert(m_gameObject && "a component is used before it was added to an object");
    return *m_gameObject;
}

Transform& Component::transform() const
{
    return gameObject().transform();
}

std::string const& Component::name() const
{
    return gameObject().name();
}

std::string Component::describe() const
{
    std::string text = typeLabel(typeid(*this));
    if (m_gameObject)
        text += " on \"" + m_gameObject->name() + "\"";
    return text;
}

void Component::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Stored even while the object is inactive; wakeAndEnable reads it when the object becomes
    // active.
    m_enabled = enabled;
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed)
        return;
    if (enabled)
        wakeAndEnable();
    else
        runDisable();
}

RoutineHandle Component::startRoutine(Routine routine)
{
    if (!m_gameObject || !m_gameObject->activeInHierarchy()) {
        Log::error("A routine of " + describe() + " was not started: its object is not active.");
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle)
{
    engine().routines().stop(handle);
}

void Component::stopAllRoutines()
{
    engine().routines().stopAll(*this);
}

void Component::invoke(std::string method, float seconds)
{
    engine().routines().invoke(*this, std::move(method), seconds);
}

bool Component::hasInvokable(std::string_view method) const
{
    for (auto const& invokable : m_invokables) {
        if (invokable.name == method)
            return true;
    }
    return false;
}

void Component::runInvokable(std::string_view method)
{
    for (auto const& invokable : m_invokables) {
        if (invokable.name == method) {
            // Copied because the method may register another invokable, and the vector could then
            // reallocate under the running function.
            auto call = invokable.call;
            CallbackGuard::run(*this, "Delayed call", [&] { call(*this); });
            return;
        }
    }
    Log::error("Delayed call of " + describe() + " failed: no method named \"" + std::string(method)
        + "\" is registered.");
}

void Component::destroy(GameObject& object)
{
    object.destroy();
}

void Component::destroy(Component& component)
{
    // Keeps a repeated request from queueing the same id twice.
    if (component.m_destroyRequested)
        return;
    component.m_destroyRequested = true;
    engine().requestDestroy(component.objectId());
}

void Component::dontDestroyOnLoad(GameObject& object)
{
    object.m_survivesSceneLoads = true;
}

std::unique_ptr<Component> Component::clone() const
{
    throw NotSupportedError(describe() + " cannot be copied: derive it from platform::ComponentOf<"
        + typeLabel(typeid(*this)) + ">.");
}

void Component::notifyTriggerEnter(Collider& other)
{
    if (m_live)
        CallbackGuard::run(*this, "onTriggerEnter", [&] { onTriggerEnter(other); });
}

void Component::notifyTriggerExit(Collider& other)
{
    if (m_live)
        CallbackGuard::run(*this, "onTriggerExit", [&] { onTriggerExit(other); });
}

// Reaching this base version means the class has no override, so the bit for this kind is cleared.
// The frame and late versions below do the same with their own bits.
void Component::onFixedStep(float)
{
    m_frameHooks &= ~(1u << static_cast<int>(FrameCallbacks::Kind::FixedStep));
}
void Component::onFrame(float)
{
    m_frameHooks &= ~(1u << static_cast<int>(FrameCallbacks::Kind::Frame));
}
void Component::onLateFrame(float)
{
    m_frameHooks &= ~(1u << static_cast<int>(FrameCallbacks::Kind::Late));
}

void Component::wakeAndEnable()
{
    if (m_destroyed)
        return;
    if (!m_woken) {
        // Set before the callback, so an onWake that deactivates and reactivates the object is not
        // woken again.
        m_woken = true;
        CallbackGuard::run(*this, "onWake", [this] { onWake(); });
    }
    // The wake may have deactivated the object or disabled this component.
    if (m_enabled && !m_live && m_gameObject->activeInHierarchy())
        runEnable();
}

// Routines are stopped here and not in runDisable, which is why setEnabled(false) alone leaves
// them running.
void Component::leaveHierarchy()
{
    runDisable();
    stopAllRoutines();
}

void Component::runEnable()
{
    // Set before onEnabled runs, so a callback that disables the component still gets its
    // onDisabled.
    m_live = true;
    // The pending flag keeps enable, disable, enable before the first frame from queueing the
    // component twice.
    if (!m_started && !m_firstFramePending) {
        m_firstFramePending = true;
        engine().queueFirstFrame(*this);
    }
    CallbackGuard::run(*this, "onEnabled", [this] { onEnabled(); });
}

void Component::runDisable()
{
    if (!m_live)
        return;
    m_live = false;
    CallbackGuard::run(*this, "onDisabled", [this] { onDisabled(); });
}

// Checks the component's own request, then walks from its object up to the root, since a doomed
// ancestor takes the component with it.
bool Component::destructionPending() const
{
    if (m_destroyRequested)
        return true;
    for (auto const* object = m_gameObject; object; object = object->parentObject()) {
        if (object->destroyRequested())
            return true;
    }
    return false;
}

} // namespace platform
