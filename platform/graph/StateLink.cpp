/*
 * Hands a link to its graph to be followed, and answers false with a warning when the link has no
 * graph or target, or when its graph no longer exists.
 */
#include "platform/graph/StateLink.h"

#include "platform/core/Log.h"
#include "platform/graph/StateGraph.h"

namespace platform {

StateGraph* StateLink::graph() const
{
    return m_graph.get();
}

bool StateLink::follow() const
{
    if (!isSet()) {
        Log::warning(
            "A state link that leads nowhere was followed; give it a target with StateGraph::link().");
        return false;
    }
    StateGraph* owner = m_graph.get();
    if (!owner) {
        Log::warning("A state link to \"" + m_target + "\" was followed after its graph was destroyed.");
        return false;
    }
    return owner->follow(*this);
}

} // namespace platform
