// FloatDigits.h: the lazy sequence of Umbo::Float::GetDigits, walked afresh by every begin().
#pragma once

#include <cstddef>
#include <iterator>

namespace Umbo {

class FloatDigits final {
public:
    class Walk {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = double const*;
        using reference = double;

        Walk() = default;
        explicit Walk(double source);

        double operator*() const { return m_individualFactor; }
        Walk& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_done; }

        // A walk runs once; start another with begin(). Throws platform::NotSupportedError.
        [[noreturn]] void reset();

    private:
        void step();

        double m_source { 0 };
        double m_individualFactor { 0 };
        double m_tennerFactor { 0 };
        bool m_done { true };
    };

    explicit FloatDigits(double source)
        : m_source(source)
    {
    }

    Walk begin() const { return Walk(m_source); }
    std::default_sentinel_t end() const { return {}; }

private:
    double m_source { 0 };
};

} // namespace Umbo
