// ScreenRect.h: an axis-aligned rectangle in screen pixels, origin bottom left, y up.
#pragma once

#include "platform/core/Vector2.h"

namespace platform {

struct ScreenRect {
    Vector2 min; // Bottom-left corner.
    Vector2 size; // Width and height; a negative extent contains nothing.

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    // Edges count as inside, so a point on the border of two rectangles hits both.
    bool contains(Vector2 point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(ScreenRect const&) const = default;
};

} // namespace platform
