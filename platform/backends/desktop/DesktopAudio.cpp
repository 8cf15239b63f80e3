#include "platform/backends/desktop/DesktopAudio.h"

#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace platform {

namespace {

// Sound queued ahead of the device after an underrun, so that the uneven lengths of frames do
// not starve it again at once.
constexpr double leadSeconds = 0.05;
// More than this waiting means the game stalled while the device went on; the backlog would
// play late against the picture, so it is dropped.
constexpr double backlogSeconds = 0.25;

} // namespace

DesktopAudio::DesktopAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound output (") + SDL_GetError() + "): running silent.");
        return;
    }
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
    return double(SDL_GetQueuedAudioSize(m_device)) / (sizeof(float) * 2 * double(m_sampleRate));
}

void DesktopAudio::queue(std::span<float const> interleavedStereo)
{
    if (m_device == 0 || interleavedStereo.empty())
        return;
    double const waiting = queuedSeconds();
    if (waiting > backlogSeconds)
        SDL_ClearQueuedAudio(m_device);
    if (waiting == 0 || waiting > backlogSeconds) {
        std::vector<float> lead(std::size_t(leadSeconds * m_sampleRate) * 2, 0.0f);
        SDL_QueueAudio(m_device, lead.data(), Uint32(lead.size() * sizeof(float)));
    }
    if (SDL_QueueAudio(m_device, interleavedStereo.data(), Uint32(interleavedStereo.size_bytes())) != 0
        && !m_queueFailed) {
        // Once: the same failure would otherwise fill the log at the frame rate.
        m_queueFailed = true;
        Log::warning(std::string("Sound could not be queued: ") + SDL_GetError());
    }
}

} // namespace platform
