// TweenEngine.h: the current engine's tweens, moved on once per frame by the scaled delta.
#pragma once

#include "platform/motion/Ease.h"
#include "platform/motion/Tween.h"

#include <memory>
#include <vector>

namespace platform {

struct TweenState;

// One per engine, made on first use and owned by the engine's per-frame work, right after the
// per-frame callbacks. At time scale 0 nothing moves, starts or completes. Tweens ignore whether
// their target is active in the hierarchy; one whose target was destroyed ends without callbacks.
class TweenEngine {
public:
    static TweenEngine& current();

    Tween add(std::shared_ptr<TweenState> tween);
    // One frame: every tween made before this call moves on by seconds; tweens made by its
    // callbacks wait for the next frame.
    void step(double seconds);

    Ease defaultEase() const { return m_defaultEase; }
    void setDefaultEase(Ease ease) { m_defaultEase = ease; }
    // Tweens still running that the engine drives itself (sequences count once).
    std::size_t activeCount() const;

private:
    // Moves tween to time seconds after its creation; true once it has ended.
    bool drive(TweenState& tween, double time);
    void call(std::function<void()> const& callback, char const* what);

    std::vector<std::shared_ptr<TweenState>> m_tweens;
    Ease m_defaultEase { Ease::QuadOut };
};

} // namespace platform
