// Toggle.h: an on/off control that flips on a click and reports each change of its value.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Toggle final : public ComponentOf<Toggle>, public PointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    // Runs the value-changed listeners, synchronously, only when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }

    // Shown exactly while the toggle is on (the check mark); optional.
    void setCheckmark(Ref<Graphic> graphic);

    // A click flips the value while the toggle is interactable, active and enabled.
    void onPointerClick(PointerEvent const& event) override;

private:
    void showCheckmark();

    UiEvent<bool> m_onValueChanged;
    Ref<Graphic> m_checkmark;
    bool m_isOn { false };
    bool m_interactable { true };
};

} // namespace platform
