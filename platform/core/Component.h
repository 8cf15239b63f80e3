// Component.h: behaviour attached to a scene object, called back by the engine in the house order.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Collider; // 2D trigger physics, built on top of the core.
class GameObject;
class Transform;

enum class IncludeInactive { No, Yes };

// Lifecycle: wake once, when the object first becomes active in the hierarchy (inside addComponent
// for an active object), followed at once by enable. First frame before the first per-frame call,
// never for a component destroyed before it. Disable when the component is disabled or its object
// leaves the active hierarchy; destroying at the end of the frame of destroy().
// Copying: derive from ComponentOf<Self> so instantiate can copy the component.
class Component : public Object {
public:
    Component() = default;
    // A copy carries the fields only; it is attached and woken by instantiate.
    Component(Component const& other);
    Component& operator=(Component const&) = delete;
    ~Component() override;

    // Asserts that the component is attached (it always is, once added).
    GameObject& gameObject() const;
    Transform& transform() const;
    std::string const& name() const;
    // "TypeName on \"object name\"", for log lines.
    std::string describe() const;

    bool enabled() const { return m_enabled; }
    // Runs onEnabled/onDisabled inside the call when the object is active in the hierarchy.
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return m_live; }

    // The first step runs inside this call. The routine ends unrun when this component's object is
    // deactivated or destroyed, or this component is destroyed; disabling the component alone does
    // not stop it. An exception thrown by a step ends the routine and is logged as an error.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Calls the method registered under that name after scaled seconds. Never cancelled; dropped
    // only when this component is gone. An unknown name is logged as an error when it comes due.
    void invoke(std::string method, float seconds);
    bool hasInvokable(std::string_view method) const;

    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(IncludeInactive include = IncludeInactive::No) const;

    // First live component of type T among the loaded objects (active ones unless asked), in
    // hierarchy order; may be one whose wake has not run yet. Null when none.
    template <class T> static T* findObjectOfType(IncludeInactive include = IncludeInactive::No);
    template <class T>
    static std::vector<T*> findObjectsOfType(IncludeInactive include = IncludeInactive::No);

    // Takes effect at the end of the current frame; until then the target is alive.
    static void destroy(GameObject& object);
    static void destroy(Component& component);
    // Keeps the object (its top-level object, for a child) and its children across scene loads.
    static void dontDestroyOnLoad(GameObject& object);

    // Overridden by ComponentOf; the base cannot copy itself and fails with not supported.
    virtual std::unique_ptr<Component> clone() const;

    // Called by the 2D physics when a trigger starts or stops touching this component's collider;
    // runs the hooks only while the component is active and enabled.
    void notifyTriggerEnter(Collider& other);
    void notifyTriggerExit(Collider& other);

protected:
    // Makes method callable through invoke(name, seconds).
    template <class T> void registerInvokable(std::string name, void (T::*method)())
    {
        m_invokables.push_back(
            { std::move(name), [method](Component& self) { (static_cast<T&>(self).*method)(); } });
    }

    // Callbacks in the house order. NOTE: never call Component's own versions of onFixedStep,
    // onFrame or onLateFrame from an override: they tell the engine the callback is unused.
    virtual void onWake() { }
    virtual void onEnabled() { }
    virtual void onDisabled() { }
    virtual void onFixedStep(float deltaSeconds);
    virtual void onTriggerEnter(Collider&) { }
    virtual void onTriggerExit(Collider&) { }
    virtual void onFirstFrame() { }
    virtual void onFrame(float deltaSeconds);
    virtual void onLateFrame(float deltaSeconds);
    virtual void onDestroying() { }
    virtual void onApplicationPause(bool) { }
    virtual void onApplicationFocus(bool) { }
    virtual void onApplicationQuit() { }

private:
    friend class GameObject;
    friend class Engine;
    friend class FrameCallbacks;
    friend class RoutineScheduler;
    friend class CallbackGuard;

    struct Invokable {
        std::string name;
        std::function<void(Component&)> call;
    };

    void runInvokable(std::string_view method);
    // Object became active in the hierarchy (or the component was added to an active one).
    void wakeAndEnable();
    // Object left the active hierarchy: disable and drop the routines.
    void leaveHierarchy();
    void runEnable();
    void runDisable();
    // Destroyed itself or through an ancestor, effective at the end of the frame.
    bool destructionPending() const;

    GameObject* m_gameObject { nullptr };
    std::vector<Invokable> m_invokables;
    // Bits of the per-frame callbacks not yet known to be unused (see FrameCallbacks).
    std::uint8_t m_frameHooks { 0b111 };
    std::int32_t m_hookSlots[3] { -1, -1, -1 };
    std::uint32_t m_routineCount { 0 };
    bool m_enabled { true };
    bool m_woken { false };
    bool m_live { false };
    bool m_firstFramePending { false };
    bool m_started { false };
    bool m_destroyRequested { false };
    bool m_destroyed { false };
};

} // namespace platform

#include "platform/core/GameObject.h"
