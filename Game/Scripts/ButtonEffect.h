// ButtonEffect.h: press feedback of an on-screen button: a lane button plays the chosen hit effect
// over its lane and its own animation or pulse; any other button only pulses.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/ui/PointerEvent.h"

#include <memory>

namespace platform {
class Sprite;
}

// Follows pointer clicks only: keys never reach it, whatever the round judges.
class ButtonEffect final : public platform::ComponentOf<ButtonEffect>, public platform::PointerClickHandler {
public:
    // Authored.
    int direct { 0 }; // The lane, 0-3 (left, down, up, right).
    std::shared_ptr<platform::Sprite> normal; // The lane button's sprite at rest.
    std::shared_ptr<platform::Sprite> click; // Pressed sprite; none on a button that is no lane button.

    void onPointerClick(platform::PointerEvent const& event) override;

    static constexpr float pulseScale = 1.2f;
    static constexpr float pulseSeconds = 0.1f;

private:
    void showLaneEffect();
    void pulseLane(platform::Transform& face);
    void pulseSelf();
};
