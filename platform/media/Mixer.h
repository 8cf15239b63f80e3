// Mixer.h: the engine's audio mixer: moves every playing source on and mixes them for a device.
#pragma once

#include "platform/core/Ref.h"
#include "platform/media/ClipMix.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class AudioSource;

// One per engine, made on first use and owned by the engine (it lives in the engine's per-frame
// work and ends with it). In the frame phase after the per-frame callbacks it moves every active
// and enabled source on by the frame's unscaled seconds; with an output set it first mixes that
// stretch of sound and hands it over, so a real device hears exactly what the positions say. The
// headless backend sets no output: positions advance on the virtual clock alone.
//
// A source's clip never starts or stops at full swing, which would click: the mixer follows what
// each source's clip sounds like, and wherever that would jump (a start, a resume, a stop, a
// pause, another clip, a seek or restart while playing, a source disabled or destroyed) the sound
// that was playing goes on from where it stood and fades out over GainRamp::seconds, then the new
// sound fades in over as long; the two never overlap. Volume, pan and mute glide over as long.
// Only the gain changes: positions, time and the end of a clip stay exactly where the transport
// puts them, so a stopped source reports stopped at once while its last few milliseconds fade out
// after. One-shots start and end as their clips do, at the source's gain of the moment.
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
    // sampleRate) to stereo, clamped to [-1, 1], as the next step would hand it over, ramps
    // included; nothing moves.
    void render(std::span<float> stereo, int sampleRate) const;

    void setOutput(Output output, int sampleRate, Pace pace = {});
    bool hasOutput() const { return static_cast<bool>(m_output); }

private:
    // A clip as the mixer sounds it.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position { 0 }; // Seconds into the clip, as the source's transport counts them.
        float pitch { 1 };
        bool looping { false };
        GainRamp gain;

        void advance(double seconds);
    };
    struct Channel {
        Ref<AudioSource> source;
        std::optional<Voice> playing; // What the source's clip sounds like now.
        std::vector<Voice> fading; // Cut off, on their way out.
    };

    static void follow(Channel& channel);
    static void mix(Channel const& channel, std::span<float> stereo, double sampleRate, double behind);
    static void advance(Channel& channel, double seconds);
    static void render(
        std::vector<Channel> const& channels, std::span<float> stereo, double sampleRate, double behind);

    std::vector<Channel> m_channels;
    Output m_output;
    Pace m_pace;
    int m_outputRate { 44100 };
    // Seconds already moved past but not yet handed over (less than one output frame).
    double m_owedSeconds { 0 };
    std::vector<float> m_buffer;
};

} // namespace platform
