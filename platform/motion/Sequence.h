// Sequence.h: a tween that runs other tweens at set times after its own start.
#pragma once

#include "platform/motion/Tween.h"

namespace platform {

// The sequence drives the tweens put into it: each starts (reading its start value) at its insert
// time plus its own delay, measured on the sequence's clock. The sequence completes when its last
// tween ends; killing it stops the tweens in it.
class Sequence final : public Tween {
public:
    Sequence() = default;
    using Tween::Tween;

    // Runs tween from atSeconds after the sequence starts. A tween already started, ended or put
    // into a sequence is refused with a logged error.
    Sequence& insert(float atSeconds, Tween const& tween);
    // Runs tween once everything put in so far has ended.
    Sequence& append(Tween const& tween);

private:
    bool adopt(Tween const& tween, double at);
};

} // namespace platform
