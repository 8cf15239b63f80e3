/*
 * Places tweens on a sequence's timeline: insert and append pick the start time, and adopt checks
 * the tween, files it and stretches the duration to cover it.
 */
#include "platform/motion/Sequence.h"

#include "platform/core/Log.h"
#include "platform/motion/TweenState.h"

#include <algorithm>

namespace platform {

Sequence& Sequence::insert(float atSeconds, Tween const& tween)
{
    adopt(tween, atSeconds > 0 ? atSeconds : 0);
    return *this;
}

Sequence& Sequence::append(Tween const& tween)
{
    if (auto self = state())
        adopt(tween, self->duration);
    return *this;
}

bool Sequence::adopt(Tween const& tween, double at)
{
    auto self = state();
    auto child = tween.state();
    if (!self || self->done())
        return false;
    // Each tween has one driver and one clock, and a sequence cannot drive itself.
    if (!child || child->done() || child->started || child->nested || child == self) {
        Log::error("A tween was not put into the sequence: only a fresh tween that is in no other sequence "
                   "can join one.");
        return false;
    }
    // Makes any later insert of this tween fail the check above.
    child->nested = true;
    // Kept in start order (ties in insert order) so a large step starts them as placed.
    auto place = std::upper_bound(self->children.begin(), self->children.end(), at,
        [](double time, TweenState::Child const& entry) { return time < entry.at; });
    self->children.insert(place, { at, child });
    // A tween may end before others do: at duration 3, one placed at 1 with span 1 leaves 3, while
    // one placed at 3 with span 2 makes it 5.
    self->duration = std::max(self->duration, at + child->span());
    return true;
}

} // namespace platform
