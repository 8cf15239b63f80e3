// Graphic.h: the base of everything the UI draws (images, labels): a colour and whether it catches the
// pointer.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void setAlpha(float alpha) { m_color.a = alpha; }

    // A raycast target is hit by the pointer when it is active, enabled, on a canvas, not below a
    // canvas group that lets the pointer through, and under the pointer.
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool target) { m_raycastTarget = target; }

    // The colour's alpha times the alpha of every enabled canvas group above (and on) the object.
    float visibleAlpha() const;

private:
    Color m_color { Color::white() };
    bool m_raycastTarget { true };
};

} // namespace platform
