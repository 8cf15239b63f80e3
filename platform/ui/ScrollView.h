// ScrollView.h: a viewport onto taller content, positioned by a normalized scroll position.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class UiRect;

// With content and viewport set, the content (anchored and pivoted at its top) is moved so that
// position 1 shows its top and 0 its bottom: local y = (1 − position) × (content height − viewport
// height), or 0 when the content fits. Put a RectMask on the viewport so that rows scrolled out of
// it are neither drawn nor hit. Dragging the pointer over it (rows included) moves the content
// with the pointer.
class ScrollView final : public ComponentOf<ScrollView>, public DragHandler {
public:
    // 1 at the top, 0 at the bottom; kept in [0, 1].
    float verticalNormalizedPosition() const { return m_vertical; }
    void setVerticalNormalizedPosition(float position);

    void setContent(Ref<UiRect> content);
    void setViewport(Ref<UiRect> viewport);
    Ref<UiRect> const& content() const { return m_content; }

    void onBeginDrag(PointerEvent const&) override { }
    void onDrag(PointerEvent const& event, Vector2 delta) override;
    void onEndDrag(PointerEvent const&) override { }

private:
    void apply();

    Ref<UiRect> m_content;
    Ref<UiRect> m_viewport;
    float m_vertical { 1 };
};

} // namespace platform
