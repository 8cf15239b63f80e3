/*
 * Joins a source's settings to its transport and registers the source with the mixer on waking.
 * Play requests are refused while the source is inactive or disabled, and the numeric setters
 * bring values into range before storing them. The transport gets clip, pitch, loop and gain
 * afresh with each call, so a changed setting counts from the next advance or render.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/media/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// clamp would let NaN through. The setters pass the current value as fallback, so NaN changes
// nothing, while an infinity lands on a limit.
float clampFinite(float value, float low, float high, float fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
} // namespace

AudioSource::AudioSource() = default;

// m_playback is left to its default, so position and one-shots are not copied; the clip itself is
// shared by both sources.
AudioSource::AudioSource(AudioSource const& other)
    : ComponentOf<AudioSource>(other)
    , m_settings(other.m_settings)
{
    // A copy starts silent; it plays once woken (playOnAwake) or asked.
}

void AudioSource::onWake()
{
    Mixer::current().add(*this);
}

void AudioSource::onEnabled()
{
    // Starts at 0 after a disable, because onDisabled stops the transport instead of pausing it.
    if (m_settings.playOnAwake && m_settings.clip)
        m_playback.play(m_settings.clip);
}

void AudioSource::onDisabled()
{
    m_playback.stop();
}

void AudioSource::play()
{
    if (!isActiveAndEnabled()) {
        Log::warning("An audio source that is not active and enabled cannot play.");
        return;
    }
    m_playback.play(m_settings.clip);
}

void AudioSource::pause()
{
    m_playback.pause();
}

void AudioSource::unpause()
{
    m_playback.unpause();
}

void AudioSource::stop()
{
    m_playback.stop();
}

void AudioSource::setTime(float seconds)
{
    m_playback.setPosition(seconds, m_settings.clip);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip) {
        Log::warning("playOneShot was called without a clip; nothing plays.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("An audio source that is not active and enabled cannot play.");
        return;
    }
    // NaN or a negative scale gives a silent shot that still counts until its end. There is no
    // upper limit: 2 doubles the level.
    m_playback.playOneShot(std::move(clip), std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale));
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == m_settings.clip)
        return;
    // The old position has no meaning in another clip. This ends running one-shots as well.
    m_playback.stop();
    m_settings.clip = std::move(clip);
}

void AudioSource::setPriority(int priority)
{
    m_settings.priority = std::clamp(priority, 0, 256);
}

void AudioSource::setVolume(float volume)
{
    m_settings.volume = clampFinite(volume, 0, 1, m_settings.volume);
}

void AudioSource::setPitch(float pitch)
{
    m_settings.pitch = clampFinite(pitch, -3, 3, m_settings.pitch);
}

void AudioSource::setStereoPan(float pan)
{
    m_settings.stereoPan = clampFinite(pan, -1, 1, m_settings.stereoPan);
}

void AudioSource::setSpatialBlend(float blend)
{
    m_settings.spatialBlend = clampFinite(blend, 0, 1, m_settings.spatialBlend);
}

void AudioSource::setReverbZoneMix(float mix)
{
    m_settings.reverbZoneMix = clampFinite(mix, 0, 1.1f, m_settings.reverbZoneMix);
}

// An unchanged clip plays on without a break, and a NaN among the numbers leaves the former value.
// playOnAwake is only read at the next enabling.
void AudioSource::applySettings(AudioSourceSettings const& settings)
{
    setClip(settings.clip);
    setOutputMixerGroup(settings.outputMixerGroup);
    setMute(settings.mute);
    setBypassEffects(settings.bypassEffects);
    setBypassListenerEffects(settings.bypassListenerEffects);
    setBypassReverbZones(settings.bypassReverbZones);
    setPlayOnAwake(settings.playOnAwake);
    setLoop(settings.loop);
    setPriority(settings.priority);
    setVolume(settings.volume);
    setPitch(settings.pitch);
    setStereoPan(settings.stereoPan);
    setSpatialBlend(settings.spatialBlend);
    setReverbZoneMix(settings.reverbZoneMix);
}

void AudioSource::advance(double seconds)
{
    m_playback.advance(seconds, m_settings.pitch,
        m_settings.loop ? AudioPlayback::Looping::Yes : AudioPlayback::Looping::No, m_settings.clip);
}

StereoGain AudioSource::gain() const
{
    if (m_settings.mute)
        return {};
    float const groupVolume = m_settings.outputMixerGroup ? m_settings.outputMixerGroup->volume() : 1.0f;
    float const volume = m_settings.volume * groupVolume;
    // Equal-power pan: the centre keeps both sides at 1/sqrt(2) of the level.
    float const angle = (std::clamp(m_settings.stereoPan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    // The angle runs from 0 (left) to pi/2 (right). At pan 0 it is pi/4, and the factor sqrt(2)
    // makes both sides 1 × volume; at pan -1 the left gets about 1.41 × volume and the right 0.
    return { std::cos(angle) * 1.41421356f * volume, std::sin(angle) * 1.41421356f * volume };
}

void AudioSource::renderOneShots(std::span<float> stereo, double sampleRate, double behind) const
{
    StereoGain const level = gain();
    // Skipping silent shots does not hold them up: advance still moves them, so after unmuting
    // they are heard from where they would have been.
    if (level == StereoGain {} || sampleRate <= 0)
        return;
    m_playback.renderOneShots(stereo, sampleRate, m_settings.pitch, level, behind);
}

} // namespace platform
