/*
 * Each new value passes through store(), which constrains it and resizes the fill only if it
 * differs from the current one. Listeners run after that, so they see the fill already updated.
 * Changing a bound or whole-number mode resubmits the current value and can therefore notify too.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Slider::setMinValue(float minimum)
{
    m_minValue = minimum;
    setValue(m_value);
    // Needed even when the value stays put: with value 5 in 0 to 10, raising the minimum to 5
    // drops the share from 0.5 to 0.
    layoutFill();
}

void Slider::setMaxValue(float maximum)
{
    m_maxValue = maximum;
    setValue(m_value);
    layoutFill();
}

void Slider::setWholeNumbers(bool whole)
{
    m_wholeNumbers = whole;
    setValue(m_value);
}

void Slider::setValue(float value)
{
    if (store(value))
        m_onValueChanged.invoke(m_value);
}

void Slider::setValueWithoutNotify(float value)
{
    (void)store(value);
}

float Slider::normalizedValue() const
{
    float const range = m_maxValue - m_minValue;
    return range == 0 ? 0.0f : (m_value - m_minValue) / range;
}

void Slider::setNormalizedValue(float normalized)
{
    setValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

UiRect* Slider::fillRect() const
{
    return m_fillRect.get();
}

void Slider::setFillRect(UiRect& fill)
{
    m_fillRect = fill;
    layoutFill();
}

void Slider::layoutFill()
{
    UiRect* fill = m_fillRect.get();
    if (!fill)
        return;
    auto const* bar = getComponent<UiRect>();
    Vector2 const size = bar ? bar->resolvedSize() : Vector2 {};
    float const share = std::clamp(normalizedValue(), 0.0f, 1.0f);
    fill->setStretch(Stretch::None);
    // Anchor and pivot share the left edge, so only the right end moves.
    fill->setAnchor({ 0, 0.5f });
    fill->setPivot({ 0, 0.5f });
    fill->setLocalPosition({ 0, 0 });
    fill->setSize({ size.x * share, size.y });
}

float Slider::constrain(float value) const
{
    // A NaN would stick (it never compares equal); keep the old value instead.
    if (std::isnan(value))
        return m_value;
    // Bounds are set one at a time and may be reversed; std::clamp requires low <= high.
    float const low = std::min(m_minValue, m_maxValue);
    float const high = std::max(m_minValue, m_maxValue);
    value = std::clamp(value, low, high);
    return m_wholeNumbers ? std::round(value) : value;
}

bool Slider::store(float value)
{
    float const constrained = constrain(value);
    if (constrained == m_value)
        return false;
    m_value = constrained;
    layoutFill();
    return true;
}

} // namespace platform
