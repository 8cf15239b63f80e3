// Slider.h: a value within a range, shown as a bar with a fill; every change of the value is reported
// at once.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class UiRect;

class Slider final : public ComponentOf<Slider> {
public:
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // Changing a bound clamps the value into the new range (reported when it moves).
    void setMinValue(float minimum);
    void setMaxValue(float maximum);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool whole);

    float value() const { return m_value; }
    // Clamps into [min, max] (rounded to a whole number when asked) and runs the value-changed
    // listeners synchronously, only when the stored value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    UiEvent<float>& onValueChanged() { return m_onValueChanged; }

    // 0 at min, 1 at max (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    // The part of the bar that shows the value: the slider lays it out over the left share of its
    // own rectangle, normalizedValue() of its width and all of its height, whenever the value or
    // the range changes. Usually a child image drawn over the bar.
    UiRect* fillRect() const;
    void setFillRect(UiRect& fill);

private:
    float constrain(float value) const;
    // Returns whether the stored value changed.
    bool store(float value);
    void layoutFill();

    UiEvent<float> m_onValueChanged;
    Ref<UiRect> m_fillRect;
    float m_minValue { 0 };
    float m_maxValue { 1 };
    float m_value { 0 };
    bool m_wholeNumbers { false };
};

} // namespace platform
