// StateBehaviour.h: the base of a state of the screen state graph: a component whose state hooks the graph
// calls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graph/StateLink.h"

#include <string>

namespace platform {

class StateGraph;

// Lives on the graph's object and gets the ordinary component callbacks besides (fixed step,
// focus, routines, delayed calls). Derive copyable states from ComponentOf<Derived, StateBehaviour>.
class StateBehaviour : public Component {
public:
    // The graph that runs this state; null before StateGraph::addState or once the graph is gone.
    StateGraph* stateGraph() const { return m_graph.get(); }
    // Follows link on its graph (StateGraph::follow).
    bool transition(StateLink const& link) { return link.follow(); }

protected:
    StateBehaviour() = default;
    StateBehaviour(StateBehaviour const&) = default;

    // State hooks in slot order. Awake runs once, before the state first begins (the resident
    // state's at the graph's start, before any other state's); begin each time the state becomes
    // current; update and late update every frame while it runs; end when it stops being
    // current; trigger for StateGraph::sendTrigger while it runs.
    virtual void onStateAwake() { }
    virtual void onStateBegin() { }
    virtual void onStateUpdate() { }
    virtual void onStateLateUpdate() { }
    virtual void onStateEnd() { }
    virtual void onStateTrigger(std::string const&) { }

private:
    friend class StateGraph;

    Ref<StateGraph> m_graph;
};

} // namespace platform
