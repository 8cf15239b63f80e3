/*
 * Keeps one scroll position in 0..1 and turns it into the content's local y. The setters and a
 * drag all end in apply(), which does nothing until both rectangles are set. Placement happens
 * only in these calls, so a content that changes its height stays where it is until the next one.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollView::setVerticalNormalizedPosition(float position)
{
    // std::clamp lets a NaN through, and it would end up in the content's position.
    if (std::isnan(position))
        return;
    m_vertical = std::clamp(position, 0.0f, 1.0f);
    apply();
}

void ScrollView::setContent(Ref<UiRect> content)
{
    m_content = std::move(content);
    apply();
}

void ScrollView::setViewport(Ref<UiRect> viewport)
{
    m_viewport = std::move(viewport);
    apply();
}

void ScrollView::onDrag(PointerEvent const&, Vector2 delta)
{
    UiRect* content = m_content.get();
    UiRect* viewport = m_viewport.get();
    if (!content || !viewport)
        return;
    auto contentRect = content->screenRect();
    auto viewportRect = viewport->screenRect();
    if (!contentRect || !viewportRect)
        return;
    // Pixels, so the rows stay under the finger whatever the canvas scale.
    float const overflow = contentRect->size.y - viewportRect->size.y;
    // An upward drag lowers the position, which raises the content: with 400 pixels of overflow,
    // 100 pixels up take 1 to 0.75. Content that fits has nothing to scroll and would divide by
    // zero or less.
    if (overflow > 0)
        setVerticalNormalizedPosition(m_vertical - delta.y / overflow);
}

void ScrollView::apply()
{
    UiRect* content = m_content.get();
    UiRect* viewport = m_viewport.get();
    if (!content || !viewport)
        return;
    // Canvas units here, to match the local position: content 900 high in a viewport of 500 at
    // position 0.75 gets y = 0.25 × 400 = 100.
    float const overflow = std::max(0.0f, content->resolvedSize().y - viewport->resolvedSize().y);
    Vector2 position = content->localPosition();
    position.y = (1 - m_vertical) * overflow;
    content->setLocalPosition(position);
}

} // namespace platform
