/*
 * Runs the button's listeners and clears the pressed state whenever the button is disabled or made
 * non-interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::onDisabled()
{
    m_pressed = false;
}

void Button::setInteractable(bool interactable)
{
    m_interactable = interactable;
    if (!interactable)
        m_pressed = false;
}

void Button::click()
{
    if (m_interactable && isActiveAndEnabled())
        m_onClick.invoke();
}

void Button::onPointerDown(PointerEvent const&)
{
    m_onPress.invoke();
    // Checked after the press listeners, so one that turns the button off also keeps it from
    // showing as pressed.
    if (m_interactable && isActiveAndEnabled())
        m_pressed = true;
}

void Button::onPointerUp(PointerEvent const&)
{
    m_onRelease.invoke();
    m_pressed = false;
}

void Button::onPointerClick(PointerEvent const&)
{
    click();
}

} // namespace platform
