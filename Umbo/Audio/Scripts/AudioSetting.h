// AudioSetting.h: the fourteen settings the audio registry copies onto each of its sources.
#pragma once

#include "Umbo/Core/Scripts/AssetLink.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixerGroup.h"

#include <boost/describe.hpp>

#include <memory>

namespace Umbo {

// Fields in the order they are copied; the ranges are the ones the sources keep to.
struct AudioSetting {
    std::shared_ptr<platform::AudioClip> audioClip;
    std::shared_ptr<platform::AudioMixerGroup> output;
    bool mute { false };
    bool bypassEffects { false };
    bool bypassListenerEffects { false };
    bool bypassReverbZones { false };
    bool playOnAwake { true };
    bool loop { false };
    int priority { 128 }; // 0 to 256.
    float volume { 1 }; // 0 to 1.
    float pitch { 1 }; // -3 to 3.
    float stereoPan { 0 }; // -1 to 1.
    float spatialBlend { 0 }; // 0 to 1.
    float preverbZoneMix { 1 }; // 0 to 1.1.
};

BOOST_DESCRIBE_STRUCT(AudioSetting, (),
    (audioClip, output, mute, bypassEffects, bypassListenerEffects, bypassReverbZones, playOnAwake, loop,
        priority, volume, pitch, stereoPan, spatialBlend, preverbZoneMix))

} // namespace Umbo

// A mixer group is named in the asset; each name read makes a group of its own at full volume.
template <> struct platform::JsonAdapter<std::shared_ptr<platform::AudioMixerGroup>> {
    static platform::Json::Value toJson(std::shared_ptr<platform::AudioMixerGroup> const& group)
    {
        if (!group)
            return nullptr;
        return group->name();
    }
    static platform::Result<void> fromJson(platform::Json::Value const& value,
        std::shared_ptr<platform::AudioMixerGroup>& into, std::string const& where)
    {
        if (value.is_null()) {
            into = nullptr;
            return {};
        }
        if (!value.is_string())
            return platform::Json::mismatch(where, "a mixer group name", value);
        into = std::make_shared<platform::AudioMixerGroup>(value.get<std::string>());
        return {};
    }
};
