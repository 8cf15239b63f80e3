/*
 * Owns the root objects and drives the frame: events, posted tasks, fixed steps, first frames,
 * per-frame callbacks, drawing, then destruction and scene loading. Requests made by callbacks,
 * such as destroying an object or loading a scene, are stored and carried out at set points of the
 * frame. Queues and snapshots hold object ids instead of pointers and resolve them just before
 * use, because a callback may destroy what is still waiting. Destruction has two stages: retire
 * runs the callbacks, then destroyNow releases the memory.
 */
#include "platform/core/Engine.h"
#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

namespace platform {

namespace {

// The most recently constructed engine; each engine remembers the one before it in m_previous and
// puts it back on destruction.
Engine* s_current = nullptr;

// Searches the whole subtree, so one surviving descendant keeps its entire root: a marked
// grandchild saves its parent and grandparent too.
bool keptAcrossLoads(GameObject const& object)
{
    if (object.survivesSceneLoads() || object.hideFlags() == HideFlags::HideAndDontSave)
        return true;
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        if (keptAcrossLoads(object.transform().child(i).gameObject()))
            return true;
    }
    return false;
}

} // namespace

Engine* Engine::current()
{
    return s_current;
}

Engine& engine()
{
    assert(
        s_current && "no engine exists: construct a platform::Engine (tests: support::EngineHarness) first");
    return *s_current;
}

// The data path falls back to the member and not to the option, which has been moved from by then.
// m_previous must read s_current before the body replaces it.
Engine::Engine(EngineOptions options)
    : m_backend(std::move(options.backend))
    , m_persistentDataPath(std::move(options.persistentDataPath))
    , m_dataPath(options.dataPath.empty() ? m_persistentDataPath : std::move(options.dataPath))
    , m_contentPath(std::move(options.contentPath))
    , m_previous(s_current)
{
    assert(m_backend && "an engine needs a backend");
    s_current = this;
    m_time.setTargetFrameRate(options.targetFrameRate);
    m_resources.setContentFolder(m_contentPath);
    for (auto const& folder : { m_persistentDataPath, m_dataPath }) {
        if (folder.empty())
            continue;
        // With an error_code the call reports failure without throwing, so a folder that cannot be
        // made is logged and construction goes on.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            Log::error("The data folder \"" + folder + "\" could not be created: " + error.message());
    }
    auto loaded
        = m_preferences.load((std::filesystem::path(m_persistentDataPath) / "preferences.json").string());
    if (!loaded)
        Log::error("The preferences could not be read: " + loaded.error().message);
}

Engine::~Engine()
{
    // Must come before s_current changes, because the callbacks and component destructors it
    // triggers reach this engine through engine() and Engine::current().
    teardown();
    if (s_current == this)
        s_current = m_previous;
}

void Engine::runFrame()
{
    // A load asked for between frames from inside a callback waited for this safe point;
    // asynchronous loads always complete at a frame's end.
    if (m_pendingLoad && !m_pendingLoad->operation)
        runPendingLoad();
    // From here until the flag is cleared, loadScene only records its request, so the roots are
    // not replaced under a running callback.
    m_inFrame = true;

    m_events.clear();
    m_backend->beginFrame(m_time.targetFrameSeconds(), m_events);
    m_time.beginFrame(m_backend->clockSeconds());
    m_routines.beginFrame(m_time.frameCount());
    m_input.beginFrame();
    applyEvents();
    // Runs ahead of the steps and frame callbacks, so they see what the posted tasks did within
    // the same frame.
    m_dispatchQueue.drain();

    runFixedSteps();
    runFirstFrames();

    m_frameCallbacks.run(FrameCallbacks::Kind::Frame, m_time.delta());
    runHooks(Hook::Frame);
    m_routines.runStep(RoutineScheduler::Step::Frame);
    m_routines.runDelayedCalls();
    m_frameCallbacks.run(FrameCallbacks::Kind::Late, m_time.delta());

    runHooks(Hook::Draw);
    m_backend->present();

    m_routines.setInEndOfFrame(true);
    m_routines.runStep(RoutineScheduler::Step::EndOfFrame);
    m_routines.setInEndOfFrame(false);

    // Comes after drawing and the end-of-frame routines, so an object destroyed during the frame
    // stays usable until here.
    flushDestroyed();
    // Cleared before the load below. If that scene's builder itself asks for a load, the request
    // stays in m_pendingLoad and runs at the start of the next frame.
    m_inFrame = false;
    if (m_pendingLoad)
        runPendingLoad();

    m_backend->endFrame(m_time.targetFrameSeconds());
}

void Engine::applyEvents()
{
    for (auto const& event : m_events) {
        switch (event.type) {
        case BackendEvent::Type::Pause:
            sendApplicationPause(event.flag);
            break;
        case BackendEvent::Type::Focus:
            sendApplicationFocus(event.flag);
            break;
        case BackendEvent::Type::Quit:
            // Only the request is noted here; the quit callbacks run when quit() is called.
            m_quitRequested = true;
            break;
        default:
            m_input.apply(event);
            break;
        }
    }
}

void Engine::runFixedSteps()
{
    // Runs as many steps as the clock owes, which may be none or several in one frame. Time
    // advances before the callbacks, so they see the time of their own step.
    while (m_time.fixedStepDue()) {
        m_time.advanceFixedStep();
        m_frameCallbacks.run(FrameCallbacks::Kind::FixedStep, static_cast<float>(FrameTime::fixedDelta));
        runHooks(Hook::FixedStep);
        m_routines.runStep(RoutineScheduler::Step::FixedStep);
    }
}

void Engine::runFirstFrames()
{
    // Components enabled by a first-frame callback get theirs in the same pass.
    while (!m_firstFrameQueue.empty()) {
        // Moved out because a first-frame callback may enable components and so push to the queue
        // during the loop; the outer loop picks those up.
        auto queue = std::move(m_firstFrameQueue);
        m_firstFrameQueue.clear();
        for (auto id : queue) {
            auto* component = static_cast<Component*>(ObjectTable::resolve(id));
            if (!component)
                continue;
            // Cleared even when the component is skipped below; otherwise runEnable would take it
            // for queued and never queue it again.
            component->m_firstFramePending = false;
            if (component->m_started || component->destructionPending())
                continue;
            // A component disabled before its first frame is queued again when enabled.
            if (!component->m_live)
                continue;
            // Set before the callback, because the pending flag is already clear and a disable and
            // enable inside onFirstFrame would otherwise queue it again.
            component->m_started = true;
            CallbackGuard::run(*component, "onFirstFrame", [component] { component->onFirstFrame(); });
            // Joining the per-frame callbacks only now keeps onFrame and the others from running
            // before onFirstFrame.
            m_frameCallbacks.add(*component);
        }
    }
}

void Engine::runHooks(Hook hook)
{
    if (m_hooks.empty())
        return;
    // A hook may add or remove hooks: run those present at the start that are still there.
    std::vector<int> ids;
    for (auto const& entry : m_hooks) {
        if (entry.hook == hook)
            ids.push_back(entry.id);
    }
    for (int id : ids) {
        auto found = std::find_if(
            m_hooks.begin(), m_hooks.end(), [id](auto const& entry) { return entry.id == id; });
        if (found == m_hooks.end())
            continue;
        // Copied because a hook may remove itself, which would destroy the function while it runs.
        auto work = found->work;
        try {
            work();
        } catch (std::exception const& error) {
            Log::error(std::string("A frame hook failed: ") + error.what());
        }
    }
}

int Engine::addHook(Hook hook, std::function<void()> work)
{
    m_hooks.push_back({ m_nextHookId, hook, std::move(work) });
    // The id is handed out and then advanced, so ids are not reused after a removal.
    return m_nextHookId++;
}

void Engine::removeHook(int id)
{
    std::erase_if(m_hooks, [id](auto const& entry) { return entry.id == id; });
}

template <class Call> void Engine::forEachAwakeComponent(Call call)
{
    // Snapshot by id: a callback may create or destroy objects.
    std::vector<ObjectId> ids;
    GameObject::forEachLoaded([&](GameObject& object) {
        if (object.activeInHierarchy()) {
            for (auto const& component : object.m_components) {
                if (component->m_woken && !component->m_destroyed)
                    ids.push_back(component->objectId());
            }
        }
        return false;
    });
    for (auto id : ids) {
        if (auto* component = static_cast<Component*>(ObjectTable::resolve(id)))
            call(*component);
    }
}

void Engine::sendApplicationPause(bool paused)
{
    forEachAwakeComponent([paused](Component& component) {
        CallbackGuard::run(component, "onApplicationPause", [&] { component.onApplicationPause(paused); });
    });
    // Listeners hear of the pause after the components, and the save comes last so that it
    // includes preferences changed by either.
    m_paused.dispatch(paused);
    // Phones may kill a paused program without warning: this is the last safe moment.
    if (paused)
        savePreferences();
}

void Engine::sendApplicationFocus(bool focused)
{
    forEachAwakeComponent([focused](Component& component) {
        CallbackGuard::run(component, "onApplicationFocus", [&] { component.onApplicationFocus(focused); });
    });
    m_focusChanged.dispatch(focused);
}

void Engine::quit()
{
    m_quitRequested = true;
    // The callbacks run once however often this is called; teardown calls it again after an
    // earlier quit.
    if (m_quitDone)
        return;
    m_quitDone = true;
    forEachAwakeComponent([](Component& component) {
        CallbackGuard::run(component, "onApplicationQuit", [&] { component.onApplicationQuit(); });
    });
    m_quitting.dispatch();
    savePreferences();
}

void Engine::teardown()
{
    quit();
    m_playing = false;
    m_pendingLoad.reset();
    // Everything goes, survivors included, with its disable and destroying callbacks. Objects
    // that those callbacks create get a few more rounds, then go without callbacks.
    for (int round = 0; round < 4 && !m_roots.empty(); ++round) {
        // Roots leave in reverse order of arrival: A, B, C go as C, B, A. The ids are gathered
        // first because destroyNow erases from m_roots.
        std::vector<ObjectId> leaving;
        for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
            leaving.push_back((*it)->objectId());
        for (auto id : leaving) {
            if (auto* object = static_cast<GameObject*>(ObjectTable::resolve(id)))
                destroyNow(*object);
        }
    }
    m_roots.clear();
    // Saves again because disable and destroying callbacks may have changed preferences since the
    // save in quit().
    savePreferences();
}

void Engine::savePreferences()
{
    // An engine without a persistent data path does not write its preferences.
    if (!m_preferences.isDirty() || m_persistentDataPath.empty())
        return;
    auto saved = m_preferences.save();
    if (!saved)
        Log::error("The preferences could not be saved: " + saved.error().message);
}

void Engine::openUrl(std::string const& url)
{
    m_openedUrls.push_back(url);
    m_backend->openUrl(url);
}

void Engine::setSleepTimeout(int seconds)
{
    m_sleepTimeout = seconds;
    m_backend->setSleepTimeout(seconds);
}

void Engine::loadScene(std::string const& name)
{
    if (!m_sceneRegistry.contains(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: no scene of that name is registered.");
        return;
    }
    // A load destroys objects at once, so it must wait while a frame, a guarded callback or a
    // scene builder is on the stack.
    if (m_inFrame || CallbackGuard::depth() > 0 || m_buildingScene) {
        // There is one slot, so a later request replaces an earlier one: asking for A and then B
        // in one frame loads only B.
        m_pendingLoad = PendingLoad { name, std::nullopt };
        return;
    }
    performSceneLoad(name);
}

void Engine::loadScene(int buildIndex)
{
    auto name = m_sceneRegistry.nameAt(buildIndex);
    if (name.empty()) {
        Log::error(
            "Scene " + std::to_string(buildIndex) + " cannot be loaded: the build index is out of range.");
        return;
    }
    // Goes on by name, so both overloads share the same checks and deferral.
    loadScene(name);
}

AsyncOperation Engine::loadSceneAsync(std::string const& name)
{
    AsyncOperation operation;
    if (!m_sceneRegistry.contains(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: no scene of that name is registered.");
        // Done at once, so that nothing waits for it forever.
        operation.complete();
        return operation;
    }
    // Deferred even when called between frames. The check at the start of runFrame passes over a
    // load with an operation, so it completes at that frame's end.
    m_pendingLoad = PendingLoad { name, operation };
    return operation;
}

void Engine::runPendingLoad()
{
    // The caller must have checked that a load is pending. The slot is emptied before the work
    // starts, so a load requested by the new scene is kept and not wiped out afterwards.
    auto pending = std::move(*m_pendingLoad);
    m_pendingLoad.reset();
    performSceneLoad(pending.name);
    // Completed last, when the new scene's objects have been built and their wake callbacks have
    // run.
    if (pending.operation)
        pending.operation->complete();
}

void Engine::performSceneLoad(std::string const& name)
{
    // Ids are collected before anything is destroyed, because destroyNow changes m_roots and
    // destroying callbacks may change it further.
    std::vector<ObjectId> leaving;
    for (auto const& root : m_roots) {
        if (!keptAcrossLoads(*root))
            leaving.push_back(root->objectId());
    }
    for (auto id : leaving) {
        if (auto* object = static_cast<GameObject*>(ObjectTable::resolve(id)))
            destroyNow(*object);
    }

    auto const* builder = m_sceneRegistry.builder(name);
    if (!builder)
        return;
    // Copied so that the running builder does not depend on its registry entry staying unchanged.
    auto build = *builder;
    // Set before building, so the builder and the wakes already see the new scene as the active
    // one.
    m_activeSceneName = name;
    m_activeSceneIndex = m_sceneRegistry.indexOf(name).value_or(-1);

    // adoptRoot appends, so roots from this index on belong to the new scene: with 2 survivors and
    // 3 new roots, the new ones are at 2 to 4.
    std::size_t firstNew = m_roots.size();
    m_buildingScene = true;
    try {
        build();
    } catch (std::exception const& error) {
        // Building stops at the exception, but the objects made before it stay and are woken
        // below.
        Log::error("Scene \"" + name + "\" failed while being built: " + error.what());
    }
    m_buildingScene = false;

    // Every wake of the scene runs now, before any first-frame callback of it.
    std::vector<ObjectId> arrived;
    for (std::size_t i = firstNew; i < m_roots.size(); ++i)
        arrived.push_back(m_roots[i]->objectId());
    for (auto& root : m_roots)
        root->m_awaitingSceneStart = false;
    // All of the scene is active before the first wake, so a wake finds any of its objects.
    std::vector<GameObject::ActiveChange> changes;
    // Only the new roots are collected; survivors were active already and are not woken a second
    // time.
    for (auto id : arrived) {
        if (auto* object = static_cast<GameObject*>(ObjectTable::resolve(id)))
            object->collectActiveChanges(changes);
    }
    GameObject::runActiveCallbacks(changes);
}

// The reference stays valid when m_roots grows, since the vector moves the owning pointers and not
// the objects.
GameObject& Engine::adoptRoot(std::unique_ptr<GameObject> object)
{
    auto& adopted = *object;
    m_roots.push_back(std::move(object));
    return adopted;
}

// The object must be a root. Ownership passes to the caller, and the remaining roots keep their
// order.
std::unique_ptr<GameObject> Engine::releaseRoot(GameObject& object)
{
    auto found = std::find_if(
        m_roots.begin(), m_roots.end(), [&](auto const& root) { return root.get() == &object; });
    assert(found != m_roots.end());
    auto owned = std::move(*found);
    m_roots.erase(found);
    return owned;
}

// Keeps only the id, so a target that is gone before the flush is simply passed over.
void Engine::requestDestroy(ObjectId id)
{
    m_destroyQueue.push_back(id);
}

void Engine::queueFirstFrame(Component& component)
{
    m_firstFrameQueue.push_back(component.objectId());
}

void Engine::flushDestroyed()
{
    // Destroying callbacks may destroy more: those go in the same flush.
    for (std::size_t i = 0; i < m_destroyQueue.size(); ++i) {
        // Indexed afresh on each pass because destroyNow can append to the queue and reallocate
        // it.
        auto* target = ObjectTable::resolve(m_destroyQueue[i]);
        // A target that no longer exists resolves to null, and both casts then give null, so
        // nothing is done.
        if (auto* object = dynamic_cast<GameObject*>(target))
            destroyNow(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            destroyNow(*component);
    }
    m_destroyQueue.clear();
}

// Runs the farewell callbacks without freeing the component, at most once. onDisabled comes before
// onDestroying, and m_destroyed is set between them, so onDestroying cannot enable the component
// again through setEnabled.
void Engine::retire(Component& component)
{
    if (component.m_destroyed)
        return;
    component.runDisable();
    m_routines.stopAll(component);
    component.m_destroyed = true;
    // Only what woke hears that it is going.
    if (component.m_woken)
        CallbackGuard::run(component, "onDestroying", [&] { component.onDestroying(); });
    m_frameCallbacks.remove(component);
}

void Engine::retire(GameObject& object)
{
    // Children first, as they arrived after their parent.
    std::vector<ObjectId> children;
    for (auto const& child : object.m_children)
        children.push_back(child->objectId());
    for (auto id : children) {
        if (auto* child = static_cast<GameObject*>(ObjectTable::resolve(id)))
            retire(*child);
    }
    // Collected after the children have retired, so components that their callbacks added to or
    // removed from this object are accounted for.
    std::vector<ObjectId> components;
    for (auto const& component : object.m_components)
        components.push_back(component->objectId());
    for (auto id : components) {
        if (auto* component = static_cast<Component*>(ObjectTable::resolve(id)))
            retire(*component);
    }
}

void Engine::destroyNow(GameObject& object)
{
    auto id = object.objectId();
    retire(object);
    // Resolved again because a callback run by retire may already have freed the object.
    auto* still = static_cast<GameObject*>(ObjectTable::resolve(id));
    if (!still)
        return;
    std::unique_ptr<GameObject> owned;
    // A child is owned by its parent's list and a root by m_roots, so ownership is taken from
    // whichever holds it.
    if (auto* parent = still->m_parent) {
        auto& siblings = parent->m_children;
        auto found = std::find_if(
            siblings.begin(), siblings.end(), [&](auto const& child) { return child.get() == still; });
        if (found != siblings.end()) {
            owned = std::move(*found);
            siblings.erase(found);
        }
    } else {
        owned = releaseRoot(*still);
    }
    // Freed only after the owning list has been updated, so destructors that run here do not meet
    // a half-erased list.
    owned.reset();
}

void Engine::destroyNow(Component& component)
{
    auto id = component.objectId();
    retire(component);
    // As with objects, the callbacks may have freed the component, so the old reference is not
    // used past this point.
    auto* still = static_cast<Component*>(ObjectTable::resolve(id));
    if (!still || !still->m_gameObject)
        return;
    auto& components = still->m_gameObject->m_components;
    auto found = std::find_if(
        components.begin(), components.end(), [&](auto const& owned) { return owned.get() == still; });
    if (found != components.end()) {
        // Moved out first, so the component is destroyed at the end of this block, after the erase
        // has finished.
        auto owned = std::move(*found);
        components.erase(found);
    }
}

} // namespace platform
