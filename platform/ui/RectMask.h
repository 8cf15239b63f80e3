// RectMask.h: clips a UI subtree to its object's rectangle (a scroll view's viewport), for the eye and the
// pointer.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/ui/ScreenRect.h"

#include <optional>

namespace platform {

class GameObject;

class RectMask final : public ComponentOf<RectMask> {
public:
    // The intersection of the rectangles of the live masks on object's ancestors (not on object
    // itself: a mask clips what lies below it); none when no mask applies.
    static std::optional<ScreenRect> clipOf(GameObject const& object);
};

} // namespace platform
