/*
 * Lists the active graphics in drawing order and reads that list two ways: forwards for drawing,
 * backwards for hit testing, so that the front-most hit comes first. The list is built afresh from
 * the loaded objects on each call. Only outermost canvases start a walk, and that walk takes in
 * the canvases nested below them.
 */
#include "platform/ui/UiRaycast.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace platform {

namespace {

struct Drawn {
    Graphic* graphic { nullptr };
    int sortOrder { 0 };
    int drawIndex { 0 };
};

void collect(GameObject& object, int sortOrder, std::vector<Drawn>& out)
{
    // An inactive object drops its whole subtree, whereas a disabled graphic below drops only
    // itself and the children are still visited.
    if (!object.activeInHierarchy())
        return;
    for (Graphic* graphic : object.getComponents<Graphic>()) {
        // The index is the length of the list so far; out is shared by all canvases, so it keeps
        // rising from one canvas to the next.
        if (graphic->isActiveAndEnabled())
            out.push_back({ graphic, sortOrder, int(out.size()) });
    }
    Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        collect(transform.child(i).gameObject(), sortOrder, out);
}

// Outermost canvases in scene order, then stably by sort order: the order they are drawn in.
std::vector<Drawn> drawList()
{
    std::vector<Canvas*> canvases;
    GameObject::forEachLoaded([&](GameObject& object) {
        if (!object.activeInHierarchy())
            return false;
        Canvas* canvas = object.getComponent<Canvas>();
        // A nested canvas fails the last test, because canvasOf gives the outer one. Its graphics
        // are reached from there, under the outer sort order; a walk of its own would list them
        // twice. A disabled outer canvas therefore hides the nested ones too.
        if (canvas && canvas->isActiveAndEnabled() && UiRect::canvasOf(object) == canvas)
            canvases.push_back(canvas);
        return false;
    });
    // Must be stable: canvases of equal sort order keep the scene order they were gathered in.
    std::stable_sort(canvases.begin(), canvases.end(),
        [](Canvas const* a, Canvas const* b) { return a->sortOrder() < b->sortOrder(); });
    std::vector<Drawn> drawn;
    for (Canvas* canvas : canvases)
        collect(canvas->gameObject(), canvas->sortOrder(), drawn);
    return drawn;
}

} // namespace

std::vector<RaycastResult> UiRaycast::raycastAll(Vector2 position)
{
    std::vector<RaycastResult> hits;
    auto const drawn = drawList();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!graphic.raycastTarget() || !CanvasGroup::raycastsReach(graphic.gameObject()))
            continue;
        auto rect = UiRect::screenRectOf(graphic.gameObject());
        if (!rect || !rect->contains(position))
            continue;
        // No clip means no live mask above, so the graphic's own rectangle decides alone.
        auto clip = RectMask::clipOf(graphic.gameObject());
        if (!clip || clip->contains(position))
            hits.push_back({ Ref<GameObject>(graphic.gameObject()), Ref<Graphic>(graphic), *rect,
                it->sortOrder, it->drawIndex });
    }
    return hits;
}

std::vector<Graphic*> UiRaycast::drawOrder()
{
    std::vector<Graphic*> graphics;
    for (auto const& drawn : drawList())
        graphics.push_back(drawn.graphic);
    return graphics;
}

} // namespace platform
