// AudioSource.h: plays a clip (and overlapping one-shots) with the fourteen source settings.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixerGroup.h"
#include "platform/media/AudioPlayback.h"
#include "platform/media/AudioSourceSettings.h"

#include <memory>
#include <span>

namespace platform {

// The engine's mixer moves every playing source on by the frame's real (unscaled) seconds, so
// sound goes on at time scale 0. A source plays only while it is active and enabled: disabling it
// stops it, and enabling it with playOnAwake set plays its clip from the start. Play, pause, stop
// and seeks change the transport at once; what is heard fades over a few milliseconds (see Mixer).
class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource();
    AudioSource(AudioSource const& other);

    // Playing.
    // Resumes a paused source where it stood, restarts a playing one from 0, starts a stopped one
    // from its time. Without a clip, or on a source that is not active and enabled, does nothing.
    void play();
    void pause();
    void unpause();
    // Back to 0; one-shots end too.
    void stop();
    // False once the clip has ended (a clip that does not loop stops at its end and goes back to
    // 0) and while paused or stopped.
    bool isPlaying() const { return m_playback.isPlaying(); }
    bool isPaused() const { return m_playback.state() == AudioPlayback::State::Paused; }
    // Seconds into the clip; seekable in every state, kept within [0, clip length].
    float time() const { return float(m_playback.position()); }
    void setTime(float seconds);

    // Plays clip once over whatever else plays, at volume × volumeScale; the source's own clip is
    // left alone. Mute silences it; stop() ends it.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    std::size_t oneShotCount() const { return m_playback.oneShotCount(); }

    // The fourteen settings, in the order of AudioSourceSettings.
    std::shared_ptr<AudioClip> const& clip() const { return m_settings.clip; }
    // Another clip stops the source and puts it at 0; the same clip changes nothing.
    void setClip(std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioMixerGroup> const& outputMixerGroup() const { return m_settings.outputMixerGroup; }
    void setOutputMixerGroup(std::shared_ptr<AudioMixerGroup> group)
    {
        m_settings.outputMixerGroup = std::move(group);
    }
    bool mute() const { return m_settings.mute; }
    void setMute(bool mute) { m_settings.mute = mute; }
    bool bypassEffects() const { return m_settings.bypassEffects; }
    void setBypassEffects(bool bypass) { m_settings.bypassEffects = bypass; }
    bool bypassListenerEffects() const { return m_settings.bypassListenerEffects; }
    void setBypassListenerEffects(bool bypass) { m_settings.bypassListenerEffects = bypass; }
    bool bypassReverbZones() const { return m_settings.bypassReverbZones; }
    void setBypassReverbZones(bool bypass) { m_settings.bypassReverbZones = bypass; }
    bool playOnAwake() const { return m_settings.playOnAwake; }
    void setPlayOnAwake(bool play) { m_settings.playOnAwake = play; }
    bool loop() const { return m_settings.loop; }
    void setLoop(bool loop) { m_settings.loop = loop; }
    int priority() const { return m_settings.priority; }
    void setPriority(int priority); // Kept in [0, 256].
    float volume() const { return m_settings.volume; }
    void setVolume(float volume); // Kept in [0, 1].
    float pitch() const { return m_settings.pitch; }
    void setPitch(float pitch); // Kept in [-3, 3].
    float stereoPan() const { return m_settings.stereoPan; }
    void setStereoPan(float pan); // Kept in [-1, 1].
    float spatialBlend() const { return m_settings.spatialBlend; }
    void setSpatialBlend(float blend); // Kept in [0, 1].
    float reverbZoneMix() const { return m_settings.reverbZoneMix; }
    void setReverbZoneMix(float mix); // Kept in [0, 1.1].

    AudioSourceSettings const& settings() const { return m_settings; }
    // Sets all fourteen, one by one in their order, through the setters above.
    void applySettings(AudioSourceSettings const& settings);

    // Mixer: the transport as it stands; the gain of each side (volume, group volume and pan; 0 when
    // muted); move on by real seconds; add the one-shots' sound from `behind` seconds before their
    // positions to interleaved stereo.
    AudioPlayback const& playback() const { return m_playback; }
    StereoGain gain() const;
    void advance(double seconds);
    void renderOneShots(std::span<float> stereo, double sampleRate, double behind = 0) const;

protected:
    void onWake() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    AudioSourceSettings m_settings;
    AudioPlayback m_playback;
};

} // namespace platform
