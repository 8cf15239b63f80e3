/*
 * Finds where an object lies on screen by walking from its outermost canvas down to it, placing
 * each object inside its parent's placement. A placement hands down the pixel rectangle, the
 * pixels per unit and the unscaled size that a stretched child needs. Nothing is cached: each
 * query reads the transforms as they are and costs a walk over all the object's ancestors.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace platform {

namespace {

struct Placement {
    ScreenRect rect; // Pixels.
    Vector2 unit; // Pixels per canvas unit for this object's children (its scale included).
    Vector2 size; // This object's size in its own units, stretching resolved.
};

Placement place(GameObject const& object, Placement const& parent)
{
    UiRect const* rect = object.getComponent<UiRect>();
    Vector3 const position = object.transform().localPosition();
    Vector3 const scale = object.transform().localScale();
    Vector2 const anchor = rect ? rect->anchor() : Vector2 { 0.5f, 0.5f };
    Vector2 const pivot = rect ? rect->pivot() : Vector2 { 0.5f, 0.5f };
    Vector2 size = rect ? rect->size() : Vector2 {};
    // Fill adds to the parent's unscaled size, so a negative size insets: a parent 400 wide and a
    // size of -20 give 380.
    if (rect && rect->stretch() == Stretch::Fill)
        size += parent.size;

    // Example: parent rectangle 800×600 at (0, 0), unit 2, anchor and pivot (0.5, 0.5), position
    // (10, 0), size 100×50, scale 1. The anchor point is (400, 300), the pivot point (420, 300),
    // the extent 200×100 pixels, and so min is (320, 250).
    Vector2 const anchorPoint = parent.rect.min + Vector2::scale(anchor, parent.rect.size);
    Vector2 const pivotPoint = anchorPoint + Vector2::scale({ position.x, position.y }, parent.unit);
    Vector2 const unit = Vector2::scale(parent.unit, { scale.x, scale.y });
    Vector2 const pixels = Vector2::scale(size, unit);
    ScreenRect screen { pivotPoint - Vector2::scale(pivot, pixels), pixels };
    // A negative scale mirrors the rectangle; keep the extent positive so contains() works.
    if (screen.size.x < 0) {
        // With pivot 0 at x = 300 and width -200, min moves to 100 and the width becomes 200: the
        // same span.
        screen.min.x += screen.size.x;
        screen.size.x = -screen.size.x;
    }
    if (screen.size.y < 0) {
        screen.min.y += screen.size.y;
        screen.size.y = -screen.size.y;
    }
    return { screen, unit, size };
}

std::optional<Placement> placementOf(GameObject const& object)
{
    std::vector<GameObject const*> chain;
    GameObject const* canvas = nullptr;
    for (Transform const* at = &object.transform(); at; at = at->parent()) {
        chain.push_back(&at->gameObject());
        // No break here: a canvas further up overwrites this one, so the outermost wins.
        if (at->gameObject().getComponent<Canvas>())
            canvas = &at->gameObject();
    }
    if (!canvas)
        return std::nullopt;
    float const unit = Canvas::scale();
    Placement placement { Canvas::screenRect(), { unit, unit }, Canvas::size() };
    bool below = false;
    // The chain was gathered from the object upwards, so it is read in reverse. Setting below only
    // after the test leaves the canvas with the starting placement, whatever its own transform or
    // UiRect says, and skips everything above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (below)
            placement = place(**it, placement);
        below = below || *it == canvas;
    }
    return placement;
}

} // namespace

Vector2 UiRect::localPosition() const
{
    Vector3 const position = transform().localPosition();
    return { position.x, position.y };
}

void UiRect::setLocalPosition(Vector2 position)
{
    Vector3 const old = transform().localPosition();
    // Layout uses only x and y; z is kept as it was.
    transform().setLocalPosition({ position.x, position.y, old.z });
}

Vector2 UiRect::resolvedSize() const
{
    // An unstretched size doesn't depend on the parents, so the walk is spared.
    if (m_stretch == Stretch::None)
        return m_size;
    auto placement = placementOf(gameObject());
    // Off a canvas there is no parent size to add, and the plain size is returned.
    return placement ? placement->size : m_size;
}

std::optional<ScreenRect> UiRect::screenRect() const
{
    return screenRectOf(gameObject());
}

std::optional<ScreenRect> UiRect::screenRectOf(GameObject const& object)
{
    auto placement = placementOf(object);
    if (!placement)
        return std::nullopt;
    return placement->rect;
}

Canvas* UiRect::canvasOf(GameObject const& object)
{
    Canvas* outermost = nullptr;
    for (Transform const* at = &object.transform(); at; at = at->parent()) {
        if (auto* canvas = at->gameObject().getComponent<Canvas>())
            outermost = canvas;
    }
    return outermost;
}

} // namespace platform
