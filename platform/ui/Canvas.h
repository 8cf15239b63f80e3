// Canvas.h: the root of a UI tree: a reference canvas of 1242 × 2208 units fitted to the screen.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ScreenRect.h"

namespace platform {

// Layout: the canvas covers the whole screen. One canvas unit is `scale()` pixels, the smaller of
// width / 1242 and height / 2208, so the reference canvas always fits and the longer side grows:
// a screen taller than 16:9 keeps 1242 units of width and gets more height. The canvas object's own
// transform is ignored. A canvas below another canvas is laid out as part of the outer one.
class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr Vector2 referenceSize { 1242, 2208 };

    // Higher orders are drawn later, on top; equal orders follow the scene's object order.
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order) { m_sortOrder = order; }

    // Pixels per canvas unit at the current screen size.
    static float scale();
    // The canvas in its own units (at least the reference size on each side that fits exactly).
    static Vector2 size();
    // The whole screen, in pixels.
    static ScreenRect screenRect();

private:
    int m_sortOrder { 0 };
};

} // namespace platform
