// UiRaycast.h: which UI elements lie under a screen position, front to back.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ScreenRect.h"

#include <vector>

namespace platform {

class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> object; // The graphic's object.
    Ref<Graphic> graphic;
    ScreenRect rect; // The graphic's rectangle on screen.
    int sortOrder { 0 }; // Its canvas's sort order.
    int drawIndex { 0 }; // Position in its canvas's draw order; higher is drawn later.
};

class UiRaycast {
public:
    // Every raycast target under position, front-most first. Draw order: canvases by sort order
    // (equal orders in scene order), within a canvas parents before children and siblings in
    // sibling order; what is drawn later lies in front. A graphic outside the RectMask above it
    // is not hit there.
    static std::vector<RaycastResult> raycastAll(Vector2 position);
    // Every graphic of the loaded canvases in draw order (the desktop renderer's list).
    static std::vector<Graphic*> drawOrder();
};

} // namespace platform
