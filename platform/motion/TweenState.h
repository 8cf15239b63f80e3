// TweenState.h: what the tween engine keeps of one tween or sequence; handles name it weakly.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/motion/Ease.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct TweenState {
    struct Child {
        double at { 0 }; // Seconds after the sequence's own start.
        std::shared_ptr<TweenState> tween;
    };

    // Unset for a sequence; a tween whose target is gone ends without callbacks.
    Ref<Object> target;
    double delay { 0 };
    // Seconds from start to end; for a sequence, the end of its last child.
    double duration { 0 };
    // Seconds since creation, for a tween the engine drives itself.
    double elapsed { 0 };
    std::optional<Ease> ease; // None: the engine's default easing.
    // Reads the start value when the tween starts (after its delay).
    std::function<void()> capture;
    // Writes the value for eased progress [0, 1].
    std::function<void(float)> apply;
    std::function<void()> updated;
    std::function<void()> completed;
    std::vector<Child> children;
    bool isSequence { false };
    bool started { false };
    bool finished { false };
    bool killed { false };
    // Driven by a sequence, not by the engine.
    bool nested { false };

    bool done() const { return finished || killed; }
    double span() const { return delay + duration; }
};

} // namespace platform
