// Tweens.h: makes the engine's tweens: local y moves, uniform scale, fades, sequences; the default easing.
#pragma once

#include "platform/motion/Ease.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Transform;

// Every tween runs on scaled time in the current engine and starts at its first step after its
// delay; "from" values are read then, so a tween made in the same frame as a change sees it.
class Tweens {
public:
    // Local y to y, over seconds; x and z are left to whatever else moves them.
    static Tween moveLocalY(Transform& target, float y, float seconds);
    // Local y by offset from the value it has when the tween starts.
    static Tween moveLocalYBy(Transform& target, float offset, float seconds);
    // Local scale to (scale, scale, scale).
    static Tween scale(Transform& target, float scale, float seconds);
    // Alpha of a canvas group, or of an image's or label's colour.
    static Tween fade(CanvasGroup& target, float alpha, float seconds);
    static Tween fade(Graphic& target, float alpha, float seconds);
    // An empty sequence; fill it with Sequence::insert and append before the next frame.
    static Sequence sequence();

    // The easing of tweens given none; Ease::QuadOut until set. Read when each tween starts.
    static Ease defaultEase();
    static void setDefaultEase(Ease ease);
};

} // namespace platform
