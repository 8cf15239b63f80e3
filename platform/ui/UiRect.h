// UiRect.h: the rectangle of a UI object: its size, where it hangs in its parent, and its place on screen.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ScreenRect.h"

#include <optional>

namespace platform {

class Canvas;

enum class Stretch { None, Fill };

// The layout model, in canvas units (see Canvas.h):
// - anchor: a point of the parent's rectangle, (0, 0) its bottom left, (1, 1) its top right;
// - the object's transform local position (x, y) is the offset of its pivot from that point,
//   scaled by the parents' local scales; rotations are not part of UI layout;
// - pivot: the point of this rectangle that sits there, (0.5, 0.5) its centre;
// - size: width and height, times this object's own local scale; with Stretch::Fill the rectangle
//   takes its parent's size plus `size`, so `size` is then what it adds to (or takes from) it.
// An object below a canvas without a UiRect is a zero-size point at its pivot position, and its
// children lay out against that point.
class UiRect final : public ComponentOf<UiRect> {
public:
    Vector2 size() const { return m_size; }
    void setSize(Vector2 size) { m_size = size; }
    Vector2 anchor() const { return m_anchor; }
    void setAnchor(Vector2 anchor) { m_anchor = anchor; }
    Vector2 pivot() const { return m_pivot; }
    void setPivot(Vector2 pivot) { m_pivot = pivot; }
    Stretch stretch() const { return m_stretch; }
    void setStretch(Stretch stretch) { m_stretch = stretch; }

    // The transform's local (x, y): the pivot's offset from the anchor point.
    Vector2 localPosition() const;
    void setLocalPosition(Vector2 position);

    // Width and height in canvas units before this object's scale, stretching resolved.
    Vector2 resolvedSize() const;
    // Where the object lies on screen, in pixels; none when it is not below a canvas.
    std::optional<ScreenRect> screenRect() const;

    // Layout of any object: its screen rectangle through its UiRect, or its point when it has none.
    static std::optional<ScreenRect> screenRectOf(GameObject const& object);
    // The canvas an object is laid out on (the outermost one above it); null when none.
    static Canvas* canvasOf(GameObject const& object);

private:
    Vector2 m_size { 100, 100 };
    Vector2 m_anchor { 0.5f, 0.5f };
    Vector2 m_pivot { 0.5f, 0.5f };
    Stretch m_stretch { Stretch::None };
};

} // namespace platform
