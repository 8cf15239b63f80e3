// Animator.h: plays the named states of a controller, steered by integer parameters.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/media/AnimatorController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// States advance on scaled time (they stand still at time scale 0) while the object is active.
// Everything may be called on an inactive object: values are kept and take effect when it plays.
// A state with sprite frames shows the current frame on the sprite renderers and images of the
// animator's own object.
class Animator final : public ComponentOf<Animator> {
public:
    std::shared_ptr<AnimatorController> const& controller() const { return m_controller; }
    // Every layer enters its default state; the parameters take the controller's starting values.
    void setController(std::shared_ptr<AnimatorController> controller);

    // A parameter never set reads 0. Setting one moves each layer into the state the value
    // selects, if it is not in it already.
    int getInteger(std::string const& name) const;
    void setInteger(std::string const& name, int value);

    // Enters the state on the layer at normalizedTime (0 is its start), also when the layer is in
    // it already: playing the current state restarts it. An unknown state or layer is logged as a
    // warning and changes nothing.
    void play(std::string const& state, int layer = 0, float normalizedTime = 0);

    // Empty when the layer plays nothing.
    std::string const& currentStateName(int layer = 0) const;
    // Passes through the current state: 0 at its start, 1 after one length (past 1 when looping on).
    float normalizedTime(int layer = 0) const;
    // How many times the layer has entered a state, restarts included.
    std::uint32_t stateEntries(int layer = 0) const;

protected:
    void onFrame(float deltaSeconds) override;

private:
    struct Layer {
        std::string state;
        double seconds { 0 };
        std::uint32_t entries { 0 };
    };

    void enter(Layer& layer, std::string const& state, double normalizedTime);
    void showFrame();
    AnimatorState const* stateOf(Layer const& layer) const;

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<Layer> m_layers = std::vector<Layer>(1);
    std::map<std::string, int, std::less<>> m_integers;
};

} // namespace platform
