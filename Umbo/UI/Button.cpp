/*
 * Holds a flag from press to release so that onFrame can raise the hold event; the flag changes
 * before the listeners run.
 */
#include "Umbo/UI/Button.h"

namespace Umbo::UI {

void Button::onPointerDown(platform::PointerEvent const& event)
{
    isPointerDown = true;
    m_onPointerDown.invoke();
    platform::Button::onPointerDown(event);
}

void Button::onPointerUp(platform::PointerEvent const& event)
{
    isPointerDown = false;
    m_onPointerUp.invoke();
    platform::Button::onPointerUp(event);
}

void Button::onFrame(float)
{
    if (isPointerDown)
        m_onPointerHover.invoke();
}

} // namespace Umbo::UI
