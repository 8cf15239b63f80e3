// Button.h: a button that also reports its press, its release and every frame it is held.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace Umbo::UI {

// The three events come before the button's own handling and whatever its outcome: every press
// and release that reaches it raises them, also when it is not interactable.
class Button final : public platform::ComponentOf<Button, platform::Button> {
public:
    bool isPointerDown { false }; // Hidden in the editor.

    // The events share their names with the pointer handlers below, as overloads.
    platform::UiEvent<>& onPointerDown() { return m_onPointerDown; }
    platform::UiEvent<>& onPointerUp() { return m_onPointerUp; }
    // Once a frame while held.
    platform::UiEvent<>& onPointerHover() { return m_onPointerHover; }

    void onPointerDown(platform::PointerEvent const& event) override;
    void onPointerUp(platform::PointerEvent const& event) override;

protected:
    void onFrame(float deltaSeconds) override;

private:
    platform::UiEvent<> m_onPointerDown;
    platform::UiEvent<> m_onPointerUp;
    platform::UiEvent<> m_onPointerHover;
};

} // namespace Umbo::UI
