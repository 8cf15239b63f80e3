/*
 * Flattens the scene into a list of rectangles in screen pixels, ready to draw in order. The
 * world's sprites go in first, so the UI covers them. Both halves drop what would not show, then
 * turn positions, sizes and font sizes into pixels, the world through the main camera and the UI
 * through its canvas layout.
 */
#include "platform/ui/DrawList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

DrawList DrawList::collect()
{
    DrawList list;
    list.collectWorld();
    list.collectUi();
    return list;
}

void DrawList::collectWorld()
{
    Camera* camera = Camera::main();
    // Without a usable camera only the world is left out, and the division below never sees a zero
    // size.
    if (!camera || camera->orthographicSize() <= 0)
        return;
    float const width = float(std::max(1, Screen::width()));
    float const height = float(std::max(1, Screen::height()));
    // The orthographic size is half the visible height: size 5 on a screen 2000 pixels high gives
    // 200 pixels per unit.
    float const pixelsPerUnit = height / (2 * camera->orthographicSize());
    Vector3 const eye = camera->transform().position();

    std::vector<SpriteRenderer*> renderers;
    for (SpriteRenderer* renderer : Component::findObjectsOfType<SpriteRenderer>()) {
        if (renderer->isActiveAndEnabled() && renderer->sprite() && renderer->color().a > 0)
            renderers.push_back(renderer);
    }
    // The sort must be stable, so that renderers with equal sorting orders keep the order they
    // were found in.
    std::stable_sort(
        renderers.begin(), renderers.end(), [](SpriteRenderer const* a, SpriteRenderer const* b) {
            return a->sortingOrder() < b->sortingOrder();
        });
    for (SpriteRenderer* renderer : renderers) {
        Vector3 const position = renderer->transform().position();
        Vector3 const scale = renderer->transform().lossyScale();
        Vector2 const size = renderer->sprite()->worldSize();
        // A negative scale mirrors a sprite but covers the same area, so the size is taken without
        // its sign.
        Vector2 const pixels { std::abs(size.x * scale.x) * pixelsPerUnit,
            std::abs(size.y * scale.y) * pixelsPerUnit };
        // The camera's position lands in the middle of the screen. At 200 pixels per unit and a
        // width of 1000, a sprite 1 unit to its right is centred at x = 700.
        Vector2 const centre { width / 2 + (position.x - eye.x) * pixelsPerUnit,
            height / 2 + (position.y - eye.y) * pixelsPerUnit };
        auto const& texture = renderer->material().mainTexture() ? renderer->material().mainTexture()
                                                                 : renderer->sprite()->texture();
        m_items.push_back({ { centre - pixels * 0.5f, pixels }, renderer->color(), texture, {}, 0, {}, {} });
    }
}

void DrawList::collectUi()
{
    for (Graphic* graphic : UiRaycast::drawOrder()) {
        float const alpha = graphic->visibleAlpha();
        auto rect = UiRect::screenRectOf(graphic->gameObject());
        if (alpha <= 0 || !rect)
            continue;
        auto clip = RectMask::clipOf(graphic->gameObject());
        // Wholly outside its mask (a tile scrolled out of view): nothing to draw.
        if (clip
            && (rect->max().x < clip->min.x || rect->min.x > clip->max().x || rect->max().y < clip->min.y
                || rect->min.y > clip->max().y))
            continue;
        DrawItem item { *rect, graphic->color().withAlpha(alpha), nullptr, {}, 0, {}, clip };
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            // An image without a sprite keeps a null texture and is drawn as a plain coloured
            // rectangle.
            if (image->sprite())
                item.texture = image->sprite()->texture();
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            // An item with neither text nor texture means a plain rectangle, so an empty label has
            // to be skipped.
            if (text->text().empty())
                continue;
            item.text = text->text();
            // Font sizes are in canvas units: 41 at scale 0.5 is 20.5, rounded to 21 pixels. The
            // minimum of 1 keeps tiny text from rounding to 0.
            item.fontSize = std::max(1, int(std::lround(float(text->fontSize()) * Canvas::scale())));
            item.alignment = text->alignment();
        }
        m_items.push_back(std::move(item));
    }
}

} // namespace platform
