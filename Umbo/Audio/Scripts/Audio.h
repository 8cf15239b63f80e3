// Audio.h: the audio registry: named clips played as one-shots by key, a sound-effect and a music
// source that survive scene loads, and the persisted sound and music switches with their events.
#pragma once

#include "Umbo/Audio/Scripts/AudioData.h"
#include "Umbo/Audio/Scripts/AudioInfo.h"
#include "Umbo/Audio/Scripts/AudioList.h"
#include "Umbo/Audio/Scripts/AudioSetting.h"
#include "Umbo/Audio/Scripts/StateEvent.h"
#include "Umbo/Core/Scripts/ScriptableSingleton.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeInfo.h"
#include "platform/media/AudioSource.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Umbo {

// Loaded from the resources as "Audio"; an AudioInitiator's wake initialises it once per process.
class Audio final : public ScriptableSingleton<Audio> {
public:
    PLATFORM_TYPE_NAME(Audio, "Umbo.Audio")

    using Data = AudioData;

    // Raised with the switch's value each time its state is applied, also when it did not change.
    static inline StateEvent onSoundStateChanged;
    static inline StateEvent onMusicStateChanged;

    // Missing until initialisation.
    static inline platform::Ref<platform::AudioSource> soundEffect;
    static inline platform::Ref<platform::AudioSource> backgroundMusic;

    std::vector<AudioInfo> audioList;
    AudioSetting soundSetting;
    AudioSetting musicSetting;

    // The first entry whose key is the key's exact name, once over the sound-effect source at
    // volume scale `volume`; an unknown key does nothing. A muted source plays it unheard.
    static void Play(AudioList key, float volume);
    // A clip or object name as a registry key: only ASCII letters, digits; "_" before a leading digit.
    static std::string GetKey(std::string_view input);
    // GetKey with a blank between a lower-case letter and a following capital.
    static std::string Title(std::string_view key);

    // Applies the stored switch to its source (muted when off) and raises its event.
    void LoadSoundState();
    void LoadMusicState();
    void ChangeSound(bool enabled);
    void ChangeMusic(bool enabled);
    void ToggleSound();
    void ToggleMusic();

    void OnInitialized() override;

private:
    static constexpr std::string_view defaultResourcePath = "Assets/Umbo/Audio/Resources/";

    static void LoadSetting(platform::AudioSource& source, AudioSetting const& setting);
    // Logs an error for a source the registry has not made yet; the callers then skip it.
    static platform::AudioSource* sourceFor(
        platform::Ref<platform::AudioSource> const& source, char const* operation);
};

BOOST_DESCRIBE_STRUCT(Audio, (), (audioList, soundSetting, musicSetting))

} // namespace Umbo
