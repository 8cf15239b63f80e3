/*
 * Stores the states, integer parameters and selection rules that an animator reads, and answers
 * its lookups by scanning lists in the order they were added.
 */
#include "platform/media/AnimatorController.h"

#include <algorithm>

namespace platform {

void AnimatorController::addState(AnimatorState state)
{
    auto same
        = std::find_if(m_states.begin(), m_states.end(), [&](auto const& s) { return s.name == state.name; });
    // Replacing in place keeps the state's position, and with it which state is the default when
    // none is set.
    if (same != m_states.end())
        *same = std::move(state);
    else
        m_states.push_back(std::move(state));
}

void AnimatorController::addIntegerSelect(
    std::string const& parameter, int value, std::string state, int layer)
{
    // Keeps a starting value that addInteger has already given.
    if (!m_integers.contains(parameter))
        m_integers[parameter] = 0;
    m_selects.push_back({ parameter, value, layer, std::move(state) });
    // A rule for layer 2 raises the count to at least 3.
    m_layerCount = std::max(m_layerCount, layer + 1);
}

AnimatorState const* AnimatorController::findState(std::string const& name) const
{
    auto found
        = std::find_if(m_states.begin(), m_states.end(), [&](auto const& s) { return s.name == name; });
    // The pointer holds only until addState next changes the list.
    return found == m_states.end() ? nullptr : &*found;
}

std::string const& AnimatorController::defaultState() const
{
    static std::string const none;
    if (!m_defaultState.empty())
        return m_defaultState;
    return m_states.empty() ? none : m_states.front().name;
}

std::optional<std::string> AnimatorController::selectedState(
    std::string const& parameter, int value, int layer) const
{
    // The first matching rule wins.
    for (auto const& select : m_selects)
        if (select.layer == layer && select.value == value && select.parameter == parameter)
            return select.state;
    return std::nullopt;
}

} // namespace platform
