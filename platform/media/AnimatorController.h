// AnimatorController.h: the authored definition an animator plays: named states, integer parameters
// and the states those parameters select.
#pragma once

#include "platform/media/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AnimatorState {
    std::string name;
    float lengthSeconds { 1 }; // One pass through the state; 0 or less ends at once.
    bool loop { true }; // False: the state holds its last frame when its time is up.
    std::vector<std::shared_ptr<Sprite>> frames; // Shown evenly over the length; may be empty.
};

class AnimatorController {
public:
    // Several controllers may share state names; a controller's state names are unique.
    void addState(AnimatorState state);
    // The state each layer enters when the animator starts; the first state added by default.
    void setDefaultState(std::string name) { m_defaultState = std::move(name); }
    // An integer parameter with its starting value.
    void addInteger(std::string name, int initial = 0) { m_integers[std::move(name)] = initial; }
    // While the parameter holds value, the layer moves into state (once: it does not restart it).
    void addIntegerSelect(std::string const& parameter, int value, std::string state, int layer = 0);

    int layerCount() const { return m_layerCount; }
    void setLayerCount(int count) { m_layerCount = count < 1 ? 1 : count; }

    AnimatorState const* findState(std::string const& name) const;
    std::string const& defaultState() const;
    std::map<std::string, int, std::less<>> const& integers() const { return m_integers; }
    // The state that the parameter's value selects on a layer, if any.
    std::optional<std::string> selectedState(std::string const& parameter, int value, int layer) const;

private:
    struct Select {
        std::string parameter;
        int value { 0 };
        int layer { 0 };
        std::string state;
    };

    std::vector<AnimatorState> m_states;
    std::string m_defaultState;
    std::map<std::string, int, std::less<>> m_integers;
    std::vector<Select> m_selects;
    int m_layerCount { 1 };
};

} // namespace platform
