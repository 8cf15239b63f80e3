/*
 * Runs named states by passing the frame callbacks on to the hooks of the resident and the current
 * state, and moves the current state along links. Frame callbacks go through callRunning and
 * transitions through enter; both reach call, which finds the state by name and runs the hook
 * under CallbackGuard. What transitionTo does depends on two flags: before the first frame it only
 * replaces m_first, during a transition it queues the name, and otherwise it enters at once and
 * then drains the queue.
 */
#include "platform/graph/StateGraph.h"

#include "platform/core/CallbackGuard.h"
#include "platform/core/Log.h"
#include "platform/graph/StateBehaviour.h"

#include <algorithm>

namespace platform {

// The current state, the queue and both flags keep their defaults, and awoken is false, so awake
// hooks run again for the copy.
StateGraph::StateGraph(StateGraph const& other)
    : ComponentOf<StateGraph>(other)
    , m_resident(other.m_resident)
    , m_first(other.m_first)
{
    for (auto const& state : other.m_states)
        m_states.push_back({ state.name, state.behaviour, false });
}

void StateGraph::onFirstFrame()
{
    // Set before the resident hooks run: otherwise a transition they ask for would only rewrite
    // m_first, which is already copied below.
    m_started = true;
    std::string first = m_first;
    if (find(m_resident)) {
        m_transitioning = true;
        call(m_resident, Hook::Awake);
        call(m_resident, Hook::Begin);
        m_transitioning = false;
    }
    // A transition asked for while the resident state started replaces the configured first one.
    if (!m_queued.empty()) {
        // Only the last request counts: with A and then B queued, B is entered and A never begins.
        first = m_queued.back();
        m_queued.clear();
    }
    // m_transitioning must be false again by now, or transitionTo would queue the name instead of
    // entering it.
    if (!first.empty())
        transitionTo(first);
}

void StateGraph::onFrame(float)
{
    callRunning(Hook::Update);
}

void StateGraph::onLateFrame(float)
{
    callRunning(Hook::LateUpdate);
}

void StateGraph::addState(std::string name, StateBehaviour* behaviour)
{
    if (find(name)) {
        Log::error("The state graph of " + describe() + " already has a state named \"" + name
            + "\"; state names must be unique.");
        return;
    }
    if (behaviour)
        behaviour->m_graph = Ref<StateGraph>(*this);
    // May move every State, so a pointer from find must not be kept across this call.
    m_states.push_back({ std::move(name), Ref<StateBehaviour>(behaviour), false });
}

bool StateGraph::hasState(std::string_view name) const
{
    return std::any_of(
        m_states.begin(), m_states.end(), [&](State const& state) { return state.name == name; });
}

StateLink StateGraph::link(std::string target, std::string from)
{
    StateLink made;
    made.m_graph = Ref<StateGraph>(*this);
    made.m_target = std::move(target);
    made.m_from = std::move(from);
    return made;
}

// Checks the link itself and leaves the target to transitionTo. Before the start no state runs, so
// the check on the link's own state is skipped and the link can still set the first state.
bool StateGraph::follow(StateLink const& link)
{
    if (!(link.m_graph == this)) {
        Log::error("A state link of another graph was followed on " + describe() + "; nothing happens.");
        return false;
    }
    // A link of a state that is not running is dead, as its screen is.
    if (!link.m_from.empty() && m_started && !isRunning(link.m_from))
        return false;
    return transitionTo(link.m_target);
}

bool StateGraph::transitionTo(std::string const& name)
{
    if (!find(name)) {
        Log::error("The state graph of " + describe() + " has no state named \"" + name
            + "\"; the transition was not made.");
        return false;
    }
    if (!m_started) {
        m_first = name;
        return true;
    }
    // Here true means accepted, not yet entered: the outer transitionTo or onFirstFrame takes the
    // name from the queue.
    if (m_transitioning) {
        m_queued.push_back(name);
        return true;
    }
    m_transitioning = true;
    enter(name);
    while (!m_queued.empty()) {
        // Taken out before entering, because the hooks may queue more names. If A's begin hook
        // asks for B and B's asks for C, all three are entered in that order within the outermost
        // call.
        std::string next = std::move(m_queued.front());
        m_queued.pop_front();
        enter(next);
    }
    m_transitioning = false;
    return true;
}

StateBehaviour* StateGraph::currentBehaviour() const
{
    for (auto const& state : m_states) {
        if (state.name == m_current && !m_current.empty())
            return state.behaviour.get();
    }
    return nullptr;
}

// Names are kept across the hooks, not State pointers, since a hook may add states. An unset name
// finds nothing, and a resident state that is also current gets the message once.
void StateGraph::sendTrigger(std::string const& message)
{
    if (!m_started)
        return;
    std::vector<std::string> running { m_resident };
    if (m_current != m_resident)
        running.push_back(m_current);
    for (auto const& name : running) {
        State* state = find(name);
        StateBehaviour* behaviour = state ? state->behaviour.get() : nullptr;
        if (behaviour)
            CallbackGuard::run(*behaviour, "onStateTrigger", [&] { behaviour->onStateTrigger(message); });
    }
}

// An empty name gives null, which lets callers pass an unset m_resident or m_current without
// checking.
StateGraph::State* StateGraph::find(std::string_view name)
{
    if (name.empty())
        return nullptr;
    auto found = std::find_if(
        m_states.begin(), m_states.end(), [&](State const& state) { return state.name == name; });
    return found == m_states.end() ? nullptr : &*found;
}

void StateGraph::callRunning(Hook hook)
{
    if (!m_started)
        return;
    call(m_resident, hook);
    // The resident state's hook may have moved the graph on: the new current state runs too.
    if (m_current != m_resident)
        call(m_current, hook);
}

bool StateGraph::isRunning(std::string_view name) const
{
    return !name.empty() && (name == m_current || name == m_resident);
}

// The end hook still sees the old state as current, while awake and begin see the new one.
// Entering the resident state ends the other state and begins nothing.
void StateGraph::enter(std::string const& name)
{
    if (m_current != m_resident)
        call(m_current, Hook::End);
    m_current = name;
    // The resident state began with the graph and never ends.
    if (name == m_resident)
        return;
    call(name, Hook::Awake);
    call(name, Hook::Begin);
}

void StateGraph::call(std::string const& name, Hook hook)
{
    // Looked up for every hook: a hook may add states, which moves them.
    State* state = find(name);
    if (!state)
        return;
    StateBehaviour* behaviour = state->behaviour.get();
    if (hook == Hook::Awake) {
        if (state->awoken)
            return;
        // Marked before the hook runs, as state may dangle once the hook has added states.
        state->awoken = true;
    }
    if (!behaviour)
        return;
    struct Entry {
        char const* name;
        void (StateBehaviour::*method)();
    };
    // Indexed by the value of Hook, so the order must match the enum: LateUpdate is 3 and picks
    // onStateLateUpdate.
    static constexpr Entry entries[] = {
        { "onStateAwake", &StateBehaviour::onStateAwake },
        { "onStateBegin", &StateBehaviour::onStateBegin },
        { "onStateUpdate", &StateBehaviour::onStateUpdate },
        { "onStateLateUpdate", &StateBehaviour::onStateLateUpdate },
        { "onStateEnd", &StateBehaviour::onStateEnd },
    };
    auto const& entry = entries[static_cast<int>(hook)];
    CallbackGuard::run(*behaviour, entry.name, [behaviour, &entry] { (behaviour->*entry.method)(); });
}

} // namespace platform
