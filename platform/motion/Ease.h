// Ease.h: the easing curves of the tween engine, each a map of progress [0, 1] onto [0, 1].
#pragma once

namespace platform {

enum class Ease { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut };

// progress is clamped to [0, 1]; every curve maps 0 to 0 and 1 to exactly 1.
float evaluateEase(Ease ease, float progress);

} // namespace platform
