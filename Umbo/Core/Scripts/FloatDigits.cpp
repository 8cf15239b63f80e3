/*
 * Walks a number through falling powers of ten, one value per step. The constructor takes the
 * first step itself, so a walk built from a number can be read at once.
 */
#include "Umbo/Core/Scripts/FloatDigits.h"

#include "Umbo/Core/Scripts/NumberText.h"
#include "platform/core/Errors.h"

#include <cmath>

namespace Umbo {

FloatDigits::Walk::Walk(double source)
    : m_source(source)
    , m_done(false)
{
    // One factor per character of the number's text, sign and separator included.
    auto const length = NumberText::of(source).size();
    m_tennerFactor = std::pow(10.0, static_cast<double>(length));
    step();
}

FloatDigits::Walk& FloatDigits::Walk::operator++()
{
    // The walk ends after the factor 1 has been used: the text "123" starts at 1000 and gives
    // values for 100, 10 and 1.
    if (m_tennerFactor > 1)
        step();
    else
        m_done = true;
    return *this;
}

void FloatDigits::Walk::reset()
{
    throw platform::NotSupportedError("A digit walk cannot restart in place; call begin() for a fresh walk.");
}

void FloatDigits::Walk::step()
{
    m_source = m_source - m_tennerFactor * m_individualFactor;
    m_tennerFactor = m_tennerFactor / 10;
    m_individualFactor = m_source / m_tennerFactor;
}

} // namespace Umbo
