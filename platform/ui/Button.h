// Button.h: a pressable control: click listeners, an interactable flag, and press/release hooks.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A click (press and release on this object, see EventSystem) runs the click listeners only while
// the button is interactable, active and enabled. Every press and release that reaches the button
// runs the press and release listeners first, whether or not it is interactable; a derived widget
// that overrides onPointerDown/onPointerUp does its own work and then calls the base, so it too
// comes before the button's own handling.
class Button : public ComponentOf<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    UiEvent<>& onClick() { return m_onClick; }
    // Lane buttons bind these with an argument: onPress().addListener(round, &Round::press, 2).
    UiEvent<>& onPress() { return m_onPress; }
    UiEvent<>& onRelease() { return m_onRelease; }

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable);
    // Held down by the pointer (only an interactable button shows as pressed).
    bool isPressed() const { return m_pressed; }

    // A click from code: the same checks as a pointer click.
    void click();

    void onPointerDown(PointerEvent const& event) override;
    void onPointerUp(PointerEvent const& event) override;
    void onPointerClick(PointerEvent const& event) override;

protected:
    void onDisabled() override;

private:
    UiEvent<> m_onClick;
    UiEvent<> m_onPress;
    UiEvent<> m_onRelease;
    bool m_interactable { true };
    bool m_pressed { false };
};

} // namespace platform
