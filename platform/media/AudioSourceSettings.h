// AudioSourceSettings.h: the fourteen settings of an audio source, in the order they are copied.
#pragma once

#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixerGroup.h"

#include <memory>

namespace platform {

struct AudioSourceSettings {
    std::shared_ptr<AudioClip> clip; // What play() plays; none by default.
    std::shared_ptr<AudioMixerGroup> outputMixerGroup; // None: straight to the output.
    bool mute { false }; // Plays on, unheard.
    bool bypassEffects { false };
    bool bypassListenerEffects { false };
    bool bypassReverbZones { false };
    bool playOnAwake { true }; // Start playing the clip whenever the source is enabled.
    bool loop { false }; // Wrap to the start instead of ending.
    int priority { 128 }; // 0 (highest) to 256.
    float volume { 1 }; // 0 to 1.
    float pitch { 1 }; // -3 to 3: playback speed, negative plays backwards.
    float stereoPan { 0 }; // -1 (left) to 1 (right).
    float spatialBlend { 0 }; // 0 (2D) to 1 (3D); the mixer has no listener and plays all as 2D.
    float reverbZoneMix { 1 }; // 0 to 1.1.
};

} // namespace platform
