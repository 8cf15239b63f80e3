// Mixer.h: the engine's audio mixer: moves every playing source on and mixes them for a device.
#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class AudioSource;

// One per engine, made on first use and owned by the engine (it lives in the engine's per-frame
// work and ends with it). In the frame phase after the per-frame callbacks it moves every active
// and enabled source on by the frame's unscaled seconds; with an output set it first mixes that
// stretch of sound and hands it over, so a real device hears exactly what the positions say. The
// headless backend sets no output: positions advance on the virtual clock alone.
class Mixer {
public:
    using Output = std::function<void(std::span<float const> interleavedStereo)>;
    // Output frames wanted per frame of the nominal rate, asked before each frame's sound is
    // made: a device whose clock runs a little apart from the frame clock takes a little more or
    // less than the frame's seconds say. The sound is stretched to fit, never cut or repeated.
    using Pace = std::function<double()>;

    // The current engine's mixer.
    static Mixer& current();

    // Sources join when they wake; gone ones drop out by themselves.
    void add(AudioSource& source);
    std::vector<AudioSource*> sources() const;

    // One frame's work, done by the engine each frame with the unscaled delta.
    void step(double seconds);
    // Adds the sound of every source from its position on (stereo.size() / 2 frames at
    // sampleRate) to stereo, clamped to [-1, 1]; nothing moves.
    void render(std::span<float> stereo, int sampleRate) const { render(stereo, sampleRate, 0); }

    void setOutput(Output output, int sampleRate, Pace pace = {});
    bool hasOutput() const { return static_cast<bool>(m_output); }

private:
    void render(std::span<float> stereo, double sampleRate, double behind) const;

    std::vector<Ref<AudioSource>> m_sources;
    Output m_output;
    Pace m_pace;
    int m_outputRate { 44100 };
    // Seconds already moved past but not yet handed over (less than one output frame).
    double m_owedSeconds { 0 };
    std::vector<float> m_buffer;
};

} // namespace platform
