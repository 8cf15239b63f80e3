// SynthMath.h: oscillator maths built from basic arithmetic, so synthesis is bit-identical everywhere.
#pragma once

#include <cmath>
#include <cstdint>

namespace content {

// NOTE: The C library's sin/exp/pow may differ in the last bit between machines; these helpers
// use only operations that IEEE arithmetic rounds the same way on every machine.
class SynthMath {
public:
    static constexpr double pi = 3.14159265358979323846;

    // sin(2π × turns).
    static double sine(double turns)
    {
        double y = turns - std::floor(turns);
        if (y >= 0.5)
            y -= 1.0;
        if (y > 0.25)
            y = 0.5 - y;
        else if (y < -0.25)
            y = -0.5 - y;
        double const z = 2.0 * pi * y;
        double const z2 = z * z;
        return z
            * (1.0
                + z2
                    * (-1.0 / 6.0
                        + z2
                            * (1.0 / 120.0
                                + z2 * (-1.0 / 5040.0 + z2 * (1.0 / 362880.0 + z2 * (-1.0 / 39916800.0))))));
    }

    // cos(2π × turns).
    static double cosine(double turns) { return sine(turns + 0.25); }

    // Frequency in Hz of a MIDI note number (69 = A 440 Hz).
    static double noteFrequency(int midi)
    {
        static constexpr double semitones[12] = { 1.0, 1.0594630943592953, 1.122462048309373,
            1.189207115002721, 1.2599210498948732, 1.3348398541700344, 1.4142135623730951, 1.4983070768766815,
            1.5874010519681994, 1.681792830507429, 1.7817974362806785, 1.8877486253633868 };
        int relative = midi - 69;
        int octave = relative >= 0 ? relative / 12 : -((11 - relative) / 12);
        double frequency = 440.0 * semitones[relative - octave * 12];
        for (; octave > 0; --octave)
            frequency *= 2.0;
        for (; octave < 0; ++octave)
            frequency *= 0.5;
        return frequency;
    }

    // Per-sample factor of an exponential decay that falls to 1/e after the given seconds.
    static double decayFactor(double seconds, int sampleRate)
    {
        double const perSample = 1.0 / (seconds * sampleRate);
        // Second-order approximation of exp(-x); x is tiny, so the error is far below hearing.
        return 1.0 - perSample + perSample * perSample * 0.5;
    }

    // White noise in [-1, 1) from a 32-bit xorshift state.
    static double noise(std::uint32_t& state)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) * (2.0 / 4294967296.0) - 1.0;
    }
};

} // namespace content
