// DesktopAudio.h: the default sound output device, fed with the mixer's float stream; silent when there is
// none.
#pragma once

#include "platform/backends/desktop/AudioLead.h"

#include <SDL.h>

#include <span>

namespace platform {

class DesktopAudio {
public:
    // Opens the default output device for 32-bit float stereo. Without a device (none there, or
    // the driver cannot start) it logs a warning and stays closed: the game goes on silent.
    DesktopAudio();
    ~DesktopAudio();
    DesktopAudio(DesktopAudio const&) = delete;
    DesktopAudio& operator=(DesktopAudio const&) = delete;

    bool isOpen() const { return m_device != 0; }
    SDL_AudioDeviceID device() const { return m_device; }
    int sampleRate() const { return m_sampleRate; }
    // Queues one frame's sound (interleaved left, right), kept a steady lead ahead of the device
    // (see AudioLead).
    void queue(std::span<float const> interleavedStereo);
    // Seconds of sound waiting to be played.
    double queuedSeconds() const;
    // The share of the nominal rate to make the next frame's sound at.
    double pace() const { return m_lead.pace(); }
    AudioLead const& lead() const { return m_lead; }
    // A device unplugged while playing: when it is ours, closes it (logged) and goes on silent.
    void deviceRemoved(SDL_AudioDeviceID device);

private:
    SDL_AudioDeviceID m_device { 0 };
    int m_sampleRate { 48000 };
    AudioLead m_lead { 0 };
    bool m_subsystemStarted { false };
    bool m_queueFailed { false };
};

} // namespace platform
