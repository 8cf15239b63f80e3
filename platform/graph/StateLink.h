// StateLink.h: a link of the screen state graph: the state it leads to, and the state it belongs to.
#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace platform {

class StateGraph;

// Made by StateGraph::link. A link that belongs to a state works only while that state runs
// (as the current state or as the resident one); a link made without one always works.
class StateLink {
public:
    StateLink() = default;

    bool isSet() const { return m_graph.isSet() && !m_target.empty(); }
    std::string const& target() const { return m_target; }
    std::string const& from() const { return m_from; }
    // Null when unset or when the graph is gone.
    StateGraph* graph() const;

    // Makes the transition on the link's graph; see StateGraph::follow.
    bool follow() const;

private:
    friend class StateGraph;

    Ref<StateGraph> m_graph;
    std::string m_from;
    std::string m_target;
};

} // namespace platform
