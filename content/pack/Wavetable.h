// Wavetable.h: one period of a tone with its harmonics, read back by phase with linear interpolation.
#pragma once

#include "content/pack/SynthMath.h"

#include <array>
#include <cmath>
#include <vector>

namespace content {

// A table lookup costs a fraction of summing sines for every sample, which keeps a whole song's
// music well inside a tenth of a second.
class Wavetable {
public:
    static constexpr int size = 2048;

    // Amplitudes of partials 1, 2, 3, ...
    explicit Wavetable(std::array<double, 4> const& partials)
        : m_values(size + 1)
    {
        for (int i = 0; i <= size; ++i) {
            double const phase = double(i) / size;
            double value = 0;
            for (std::size_t h = 0; h < partials.size(); ++h) {
                if (partials[h] != 0)
                    value += partials[h] * SynthMath::sine(phase * double(h + 1));
            }
            m_values[std::size_t(i)] = value;
        }
    }

    // phase in [0, 1).
    double at(double phase) const
    {
        double const position = phase * size;
        int const index = int(position);
        double const fraction = position - index;
        double const a = m_values[std::size_t(index)];
        return a + (m_values[std::size_t(index) + 1] - a) * fraction;
    }

private:
    std::vector<double> m_values;
};

} // namespace content
