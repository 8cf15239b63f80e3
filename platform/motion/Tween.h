// Tween.h: a handle to a running tween or sequence: its options, its callbacks and kill.
#pragma once

#include "platform/motion/Ease.h"

#include <functional>
#include <memory>

namespace platform {

struct TweenState;

// Cheap to copy; a handle to a tween that has ended does nothing. Set the options right after
// creating the tween: it starts, reading its start value, at its first step after the delay.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> const& state)
        : m_state(state)
    {
    }

    // Scaled seconds before it starts.
    Tween& setDelay(float seconds);
    // Unset: the engine's default easing (Tweens::setDefaultEase). Sequences ignore it.
    Tween& setEase(Ease ease);
    // Runs after every step that moved the value, the last one included.
    Tween& onUpdate(std::function<void()> call);
    // Runs once, after the last update; never for a killed tween or one whose target died.
    Tween& onComplete(std::function<void()> call);

    // Stops it where it stands, without its completion callback; a killed sequence stops its
    // tweens too. Nothing happens for a tween that has already ended.
    void kill();
    // Not yet completed, killed or ended by its target's death.
    bool isActive() const;
    // Seconds from its start to its end, the delay not included.
    float duration() const;

protected:
    std::shared_ptr<TweenState> state() const { return m_state.lock(); }

private:
    friend class Sequence;

    std::weak_ptr<TweenState> m_state;
};

} // namespace platform
