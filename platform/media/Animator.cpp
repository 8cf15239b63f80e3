/*
 * Advances the clock of each layer and shows the sprite frame that the first layer has reached.
 * The controller defines the states and what parameters select, while the animator keeps the
 * parameter values and each layer's state name, seconds and entry count. setController, setInteger
 * and play all change state through enter, which sets the clock, and showFrame turns that clock
 * into a frame.
 */
#include "platform/media/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/SpriteTarget.h"

#include <cmath>

namespace platform {

void Animator::onFrame(float deltaSeconds)
{
    for (Layer& layer : m_layers)
        layer.seconds += deltaSeconds;
    showFrame();
}

void Animator::setController(std::shared_ptr<AnimatorController> controller)
{
    m_controller = std::move(controller);
    // Without a controller one empty layer remains, because showFrame and enter use
    // m_layers.front() unchecked.
    m_layers.assign(m_controller ? std::size_t(m_controller->layerCount()) : 1u, Layer {});
    m_integers.clear();
    if (!m_controller)
        return;
    m_integers = m_controller->integers();
    std::string const& initial = m_controller->defaultState();
    for (Layer& layer : m_layers) {
        if (!initial.empty())
            enter(layer, initial, 0);
    }
}

int Animator::getInteger(std::string const& name) const
{
    auto found = m_integers.find(name);
    return found == m_integers.end() ? 0 : found->second;
}

void Animator::setInteger(std::string const& name, int value)
{
    m_integers[name] = value;
    if (!m_controller)
        return;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        auto selected = m_controller->selectedState(name, value, int(i));
        // Reached only when the selected state differs, so setting the same value again does not
        // restart the animation.
        if (selected && *selected != m_layers[i].state)
            enter(m_layers[i], *selected, 0);
    }
}

void Animator::play(std::string const& state, int layer, float normalizedTime)
{
    if (layer < 0 || std::size_t(layer) >= m_layers.size()) {
        Log::warning("Animator on \"" + name() + "\" has no layer " + std::to_string(layer) + ".");
        return;
    }
    if (!m_controller || !m_controller->findState(state)) {
        Log::warning("Animator on \"" + name() + "\" has no state \"" + state + "\".");
        return;
    }
    // A NaN or infinite time would stay in the layer's seconds, since frames only add to them; it
    // starts at 0 instead.
    enter(m_layers[std::size_t(layer)], state, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

std::string const& Animator::currentStateName(int layer) const
{
    static std::string const none;
    return layer >= 0 && std::size_t(layer) < m_layers.size() ? m_layers[std::size_t(layer)].state : none;
}

float Animator::normalizedTime(int layer) const
{
    if (layer < 0 || std::size_t(layer) >= m_layers.size())
        return 0;
    Layer const& current = m_layers[std::size_t(layer)];
    AnimatorState const* state = stateOf(current);
    // A state without length counts as finished (1), which also avoids dividing by zero; no state
    // gives 0.
    if (!state || state->lengthSeconds <= 0)
        return state ? 1.0f : 0.0f;
    return float(current.seconds / state->lengthSeconds);
}

std::uint32_t Animator::stateEntries(int layer) const
{
    return layer >= 0 && std::size_t(layer) < m_layers.size() ? m_layers[std::size_t(layer)].entries : 0;
}

void Animator::enter(Layer& layer, std::string const& state, double normalizedTime)
{
    layer.state = state;
    AnimatorState const* definition = stateOf(layer);
    double const length = definition ? definition->lengthSeconds : 0.0;
    // Half way into a state of 2 seconds is 1 second.
    layer.seconds = length > 0 ? normalizedTime * length : 0.0;
    ++layer.entries;
    // Only the first layer drives the sprites, and its new frame shows at once instead of on the
    // next update.
    if (&layer == &m_layers.front())
        showFrame();
}

AnimatorState const* Animator::stateOf(Layer const& layer) const
{
    return m_controller && !layer.state.empty() ? m_controller->findState(layer.state) : nullptr;
}

// With 4 frames over 2 seconds, 2.5 seconds are 1.25 passes: looping keeps 0.25 and shows index 1,
// while a state that does not loop computes 5 and is held at index 3.
void Animator::showFrame()
{
    AnimatorState const* state = stateOf(m_layers.front());
    if (!state || state->frames.empty() || !isActiveAndEnabled())
        return;
    std::size_t const count = state->frames.size();
    double passes = state->lengthSeconds > 0 ? m_layers.front().seconds / state->lengthSeconds : 1.0;
    if (state->loop)
        passes -= std::floor(passes);
    // Clamped before the cast, because a negative start time has no valid unsigned value.
    auto index = static_cast<std::size_t>(std::max(0.0, passes * double(count)));
    if (index >= count)
        index = count - 1;
    auto const& frame = state->frames[index];
    for (SpriteTarget* target : getComponents<SpriteTarget>()) {
        if (target->sprite() != frame)
            target->setSprite(frame);
    }
}

} // namespace platform
