/*
 * Holds an on/off state and mirrors it in the check mark's enabled flag. A click goes through
 * setIsOn, which updates state and mark before it invokes the listeners, so they already see the
 * new value.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::setIsOn(bool on)
{
    if (on == m_isOn)
        return;
    setIsOnWithoutNotify(on);
    m_onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    m_isOn = on;
    showCheckmark();
}

void Toggle::setCheckmark(Ref<Graphic> graphic)
{
    m_checkmark = std::move(graphic);
    // The new mark takes the current state at once; a replaced one keeps the flag it had.
    showCheckmark();
}

void Toggle::onPointerClick(PointerEvent const&)
{
    if (m_interactable && isActiveAndEnabled())
        setIsOn(!m_isOn);
}

void Toggle::showCheckmark()
{
    if (Graphic* checkmark = m_checkmark.get())
        checkmark->setEnabled(m_isOn);
}

} // namespace platform
