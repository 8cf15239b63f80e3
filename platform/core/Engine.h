// Engine.h: owns the scene graph and every engine service, and runs the frame loop.
#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Backend.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/FrameCallbacks.h"
#include "platform/core/FrameTime.h"
#include "platform/core/InputState.h"
#include "platform/core/ObjectId.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Signal.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Resources.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Component;
class GameObject;
class Object;

// One engine is current at a time: the one constructed last and not yet destroyed. The static
// facades (Time, Input, Scenes, Application, Preferences, Random, Screen) read it.
//
// One frame, in this order: backend events and input, the dispatch queue; the fixed steps due
// (fixed-step callbacks, the FixedStep hooks such as trigger physics, routines waiting for a fixed
// step); first-frame callbacks; per-frame callbacks, then the Frame hooks; routines whose waits are
// over, then delayed calls; late callbacks; drawing (Draw hooks, the backend); routines waiting for
// the end of the frame; destruction of what was destroyed during the frame; a requested scene load;
// pacing to the target frame rate.
class Engine {
public:
    explicit Engine(EngineOptions options);
    // Teardown: quit callbacks (unless quit already ran), destroy every object (disable and
    // destroying callbacks), save the preferences.
    ~Engine();
    Engine(Engine const&) = delete;
    Engine& operator=(Engine const&) = delete;

    // Null when no engine exists.
    static Engine* current();

    void runFrame();
    // True once quit was requested (Application::quit or the backend's quit event).
    bool quitRequested() const { return m_quitRequested; }

    // Application events as the backend delivers them; tests call them directly too. Components
    // on active objects are called first, then the Application signals; pause and quit then save
    // the preferences.
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    // Runs the quit callbacks and the quitting signal once, then saves the preferences.
    void quit();
    // Ends the run after the current frame (the runner then calls quit and tears down).
    void requestQuit() { m_quitRequested = true; }
    // Writes the preferences when they changed.
    void savePreferences();

    FrameTime& time() { return m_time; }
    InputState& input() { return m_input; }
    RoutineScheduler& routines() { return m_routines; }
    DispatchQueue& dispatchQueue() { return m_dispatchQueue; }
    RandomGenerator& random() { return m_random; }
    SceneRegistry& sceneRegistry() { return m_sceneRegistry; }
    // Kept in "preferences.json" of the persistent data folder.
    PreferenceStore& preferences() { return m_preferences; }
    // Providers are registered by the rooms that know the types; the content folder is set.
    Resources& resources() { return m_resources; }
    Backend& backend() { return *m_backend; }
    FrameCallbacks& frameCallbacks() { return m_frameCallbacks; }

    std::string const& persistentDataPath() const { return m_persistentDataPath; }
    std::string const& dataPath() const { return m_dataPath; }
    std::string const& contentPath() const { return m_contentPath; }
    bool isPlaying() const { return m_playing; }
    std::vector<std::string> const& openedUrls() const { return m_openedUrls; }
    void openUrl(std::string const& url);
    int sleepTimeout() const { return m_sleepTimeout; }
    void setSleepTimeout(int seconds);

    Signal<>& quitting() { return m_quitting; }
    Signal<bool>& paused() { return m_paused; }
    Signal<bool>& focusChanged() { return m_focusChanged; }

    // Scenes (see Scenes.h for the rules).
    void loadScene(std::string const& name);
    void loadScene(int buildIndex);
    AsyncOperation loadSceneAsync(std::string const& name);
    std::string const& activeSceneName() const { return m_activeSceneName; }
    int activeSceneIndex() const { return m_activeSceneIndex; }

    // Work of later rooms at fixed points of the frame. Returns an id for removeHook().
    enum class Hook { FixedStep, Frame, Draw };
    int addHook(Hook hook, std::function<void()> work);
    void removeHook(int id);

    // Top-level objects of the loaded scenes, survivors and hidden ones included, in order.
    std::vector<std::unique_ptr<GameObject>> const& rootObjects() const { return m_roots; }
    bool inFrame() const { return m_inFrame; }
    // While a scene builder runs, new top-level objects wait to join the hierarchy until the
    // builder has returned, so every wake sees the whole scene with its fields set.
    bool buildingScene() const { return m_buildingScene; }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    // Scene graph bookkeeping for GameObject and Component.
    GameObject& adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& roots() { return m_roots; }
    void requestDestroy(ObjectId id);
    void queueFirstFrame(Component& component);

    void applyEvents();
    void runFixedSteps();
    void runFirstFrames();
    void runHooks(Hook hook);
    void flushDestroyed();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void retire(GameObject& object);
    void retire(Component& component);
    void performSceneLoad(std::string const& name);
    void runPendingLoad();
    void teardown();
    template <class Call> void forEachAwakeComponent(Call call);

    std::unique_ptr<Backend> m_backend;
    std::string m_persistentDataPath;
    std::string m_dataPath;
    std::string m_contentPath;

    FrameTime m_time;
    InputState m_input;
    RoutineScheduler m_routines { m_time };
    FrameCallbacks m_frameCallbacks;
    DispatchQueue m_dispatchQueue;
    RandomGenerator m_random;
    SceneRegistry m_sceneRegistry;
    PreferenceStore m_preferences;
    Resources m_resources;

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<ObjectId> m_firstFrameQueue;
    std::vector<ObjectId> m_destroyQueue;
    struct PendingLoad {
        std::string name;
        std::optional<AsyncOperation> operation;
    };
    std::optional<PendingLoad> m_pendingLoad;
    std::string m_activeSceneName;
    int m_activeSceneIndex { -1 };

    struct HookEntry {
        int id { 0 };
        Hook hook { Hook::Frame };
        std::function<void()> work;
    };
    std::vector<HookEntry> m_hooks;
    int m_nextHookId { 1 };

    Signal<> m_quitting;
    Signal<bool> m_paused;
    Signal<bool> m_focusChanged;
    std::vector<std::string> m_openedUrls;
    std::vector<BackendEvent> m_events;
    int m_sleepTimeout { -2 };
    Engine* m_previous { nullptr };
    bool m_playing { true };
    bool m_inFrame { false };
    bool m_buildingScene { false };
    bool m_quitRequested { false };
    bool m_quitDone { false };
};

// The current engine; asserts that one exists.
Engine& engine();

} // namespace platform
