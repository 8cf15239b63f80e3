// AudioPlayback.h: the transport of one audio source: where its clip stands and which one-shots sound.
#pragma once

#include "platform/media/AudioClip.h"
#include "platform/media/ClipMix.h"

#include <memory>
#include <span>
#include <vector>

namespace platform {

class AudioPlayback {
public:
    enum class State { Stopped, Playing, Paused };
    enum class Looping { No, Yes };

    State state() const { return m_state; }
    bool isPlaying() const { return m_state == State::Playing; }

    // Play resumes a paused clip where it stood, restarts a playing one from 0 and starts a stopped
    // one from its position (0 unless it was seeked while stopped).
    void play(std::shared_ptr<AudioClip> const& clip);
    void pause();
    void unpause();
    // The clip stops and returns to 0; one-shots end too.
    void stop();

    // Seconds into the clip; setting it clamps to [0, clip length].
    double position() const { return m_position; }
    void setPosition(double seconds, std::shared_ptr<AudioClip> const& clip);

    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale);
    std::size_t oneShotCount() const { return m_oneShots.size(); }

    // Moves everything that sounds on by seconds × pitch; a clip that reaches its end stops at 0
    // unless it loops. One-shots never loop.
    void advance(double seconds, float pitch, Looping looping, std::shared_ptr<AudioClip> const& clip);

    // Adds the one-shots' sound to interleaved stereo at sampleRate (output frames per second, not
    // always whole), from `behind` seconds (of output time) before their positions on, at gain
    // times each one's own scale; nothing moves. The clip itself is the mixer's to sound.
    void renderOneShots(std::span<float> stereo, double sampleRate, float pitch, StereoGain gain,
        double behind = 0) const;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double position { 0 };
        float volumeScale { 1 };
    };

    State m_state { State::Stopped };
    double m_position { 0 };
    std::vector<OneShot> m_oneShots;
};

} // namespace platform
