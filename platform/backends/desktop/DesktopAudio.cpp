/*
 * Feeds the default output device by queueing rather than through a callback. Each call to queue
 * first asks AudioLead how the sound already waiting compares with its target, then queues silence
 * or skips the start of the frame as told. A device id of 0 stands for no sound, and the methods
 * then do nothing.
 */
#include "platform/backends/desktop/DesktopAudio.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

DesktopAudio::DesktopAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound output (") + SDL_GetError() + "): running silent.");
        return;
    }
    // Set before the device is tried: the destructor must stop the subsystem even if no device
    // opens.
    m_subsystemStarted = true;
    SDL_AudioSpec wanted {};
    wanted.freq = m_sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec obtained {};
    // The format and channels stay ours (SDL converts); the device may pick its own rate.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        Log::warning(std::string("No sound output device (") + SDL_GetError() + "): running silent.");
        return;
    }
    m_sampleRate = obtained.freq > 0 ? obtained.freq : m_sampleRate;
    // The rate is settled first because the chunk length depends on it: 1024 frames at 48000 Hz
    // last about 21 ms.
    m_lead = AudioLead(double(obtained.samples > 0 ? obtained.samples : wanted.samples) / m_sampleRate);
    SDL_PauseAudioDevice(m_device, 0);
}

DesktopAudio::~DesktopAudio()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::deviceRemoved(SDL_AudioDeviceID device)
{
    if (m_device == 0 || device != m_device)
        return;
    Log::warning("The sound output device went away: running silent.");
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

double DesktopAudio::queuedSeconds() const
{
    if (m_device == 0)
        return 0;
    // Four bytes a sample and two channels: at 48000 Hz, 384000 queued bytes are one second.
    return double(SDL_GetQueuedAudioSize(m_device)) / (sizeof(float) * 2 * double(m_sampleRate));
}

void DesktopAudio::queue(std::span<float const> interleavedStereo)
{
    if (m_device == 0 || interleavedStereo.empty())
        return;
    std::size_t const frames = interleavedStereo.size() / 2;
    // Asked before anything is queued, since the plan counts this frame's sound separately from
    // what is waiting.
    auto const plan = m_lead.beforeQueue(queuedSeconds(), double(frames) / m_sampleRate);
    bool queued = true;
    if (plan.silenceSeconds > 0) {
        std::vector<float> silence(std::size_t(plan.silenceSeconds * m_sampleRate) * 2, 0.0f);
        queued = SDL_QueueAudio(m_device, silence.data(), Uint32(silence.size() * sizeof(float))) == 0;
    }
    // Counted in whole stereo frames, so left and right stay paired, and never more than the span
    // holds.
    auto const dropped = std::min(frames, std::size_t(plan.dropSeconds * m_sampleRate));
    auto const sound = interleavedStereo.subspan(dropped * 2);
    if (!sound.empty())
        queued = SDL_QueueAudio(m_device, sound.data(), Uint32(sound.size_bytes())) == 0 && queued;
    if (!queued && !m_queueFailed) {
        // Once: the same failure would otherwise fill the log at the frame rate.
        m_queueFailed = true;
        Log::warning(std::string("Sound could not be queued: ") + SDL_GetError());
    }
}

} // namespace platform
