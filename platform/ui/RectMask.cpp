/*
 * Walks up an object's parents and narrows one screen rectangle by each live mask, so nested masks
 * combine.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace platform {

namespace {
ScreenRect intersect(ScreenRect const& a, ScreenRect const& b)
{
    Vector2 const min { std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y) };
    Vector2 const max { std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y) };
    // Rectangles that don't meet give a negative extent: x 0..10 and 20..30 give min 20, width
    // -10. No point is inside that, and further intersections keep it negative.
    return { min, max - min };
}
} // namespace

std::optional<ScreenRect> RectMask::clipOf(GameObject const& object)
{
    std::optional<ScreenRect> clip;
    for (Transform const* at = object.transform().parent(); at; at = at->parent()) {
        RectMask const* mask = at->gameObject().getComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled())
            continue;
        auto rect = UiRect::screenRectOf(at->gameObject());
        if (!rect)
            continue;
        // The first mask found sets the clip, later ones can only shrink it.
        clip = clip ? intersect(*clip, *rect) : *rect;
    }
    return clip;
}

} // namespace platform
