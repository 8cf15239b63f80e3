// StateGraph.h: the screen state graph: named states, the current one and a resident one, links and
// transitions.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/graph/StateLink.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StateBehaviour;

// Configured by content (states, the resident state, the first state) before the scene starts.
// At the graph's first frame the resident state wakes and begins, then the first state wakes and
// begins and becomes current. Every frame (the graph's per-frame and late callbacks) the resident
// state is updated first, then the current one. The resident state never ends; its links keep
// working whichever state is current.
class StateGraph final : public ComponentOf<StateGraph> {
public:
    StateGraph() = default;
    // A copy has the configuration only: it starts afresh.
    StateGraph(StateGraph const& other);

    // A state named name, run by behaviour (a component on this object), or a state without hooks
    // when null. A second state of the same name is refused with a logged error.
    void addState(std::string name, StateBehaviour* behaviour = nullptr);
    bool hasState(std::string_view name) const;
    // The state that runs alongside the current one from the start on.
    void setResidentState(std::string name) { m_resident = std::move(name); }
    std::string const& residentStateName() const { return m_resident; }
    // The state that is current once the graph starts.
    void setFirstState(std::string name) { m_first = std::move(name); }

    // A link to target that belongs to the state from (none: a link that always works).
    StateLink link(std::string target, std::string from = {});

    // Ends the current state (unless it is the resident one) and begins the link's target, inside
    // the call; a transition asked for from an end or begin hook runs right after that hook's
    // transition. Following the current state's link to itself ends and begins it again. Refused
    // (false) for a link of another graph, a link whose state is not running, or an unknown target
    // (logged as an error). Before the graph starts, it only changes the first state.
    bool follow(StateLink const& link);
    bool transitionTo(std::string const& name);

    // Empty while there is no current state.
    std::string const& currentStateName() const { return m_current; }
    StateBehaviour* currentBehaviour() const;
    bool started() const { return m_started; }

    // Calls the trigger hooks of the resident and the current state with message.
    void sendTrigger(std::string const& message);

protected:
    void onFirstFrame() override;
    void onFrame(float deltaSeconds) override;
    void onLateFrame(float deltaSeconds) override;

private:
    struct State {
        std::string name;
        Ref<StateBehaviour> behaviour;
        bool awoken { false };
    };
    enum class Hook { Awake, Begin, Update, LateUpdate, End };

    State* find(std::string_view name);
    void call(std::string const& name, Hook hook);
    // The resident state first, then the current one.
    void callRunning(Hook hook);
    void enter(std::string const& name);
    bool isRunning(std::string_view name) const;

    std::vector<State> m_states;
    std::string m_resident;
    std::string m_first;
    std::string m_current;
    std::deque<std::string> m_queued;
    bool m_started { false };
    bool m_transitioning { false };
};

} // namespace platform
