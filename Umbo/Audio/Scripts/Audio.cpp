/*
 * Finds clips by key name and carries the sound and music switches to two long-lived sources.
 * OnInitialized makes those sources; until it has run, sourceFor logs an error and its callers
 * skip the source. A switch change passes down one chain: Toggle inverts the stored value, Change
 * writes it to Data, and Load reads it back, mutes or unmutes the source and raises the event.
 * GetKey and Title only convert text and need no source.
 */
#include "Umbo/Audio/Scripts/Audio.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Regex.h"

#include <algorithm>

namespace Umbo {

void Audio::Play(AudioList key, float volume)
{
    std::string const name = audioListName(key);
    for (auto const& entry : instance().audioList) {
        if (entry.key.empty() || entry.key != name)
            continue;
        if (auto* source = sourceFor(soundEffect, "Play"))
            source->playOneShot(entry.clip, volume);
        // The search ends at the first match, even when no source exists, so a duplicate key never
        // plays twice.
        return;
    }
}

// Matching ignores case, so capitals survive, and an "s" right after a quote goes with it: "2nd
// Dad's Hit" becomes "2nd Dad Hit", then "2ndDadHit", then "_2ndDadHit".
std::string Audio::GetKey(std::string_view input)
{
    bool const leadingDigit = platform::Regex::isMatch(input, "^\\d");
    // ASCII on purpose: letters and digits outside a-z and 0-9 are removed, whatever the culture.
    std::string key
        = platform::Regex::replace(input, "(?:[^a-z0-9 ]|(?<=['\"])s)", "", platform::RegexCase::Insensitive);
    std::erase(key, ' ');
    if (leadingDigit)
        key.insert(key.begin(), '_');
    return key;
}

std::string Audio::Title(std::string_view key)
{
    if (key.empty())
        return {};
    return platform::Regex::replace(GetKey(key), "([a-z])([A-Z])", "$1 $2");
}

void Audio::LoadSoundState()
{
    bool const enabled = Data::instance().enableSound;
    if (auto* source = sourceFor(soundEffect, "LoadSoundState"))
        source->setMute(!enabled);
    // Raised even when the source is missing, so followers such as AudioState still learn the
    // value.
    onSoundStateChanged.raise(enabled);
}

void Audio::LoadMusicState()
{
    bool const enabled = Data::instance().enableMusic;
    if (auto* source = sourceFor(backgroundMusic, "LoadMusicState"))
        source->setMute(!enabled);
    onMusicStateChanged.raise(enabled);
}

void Audio::ChangeSound(bool enabled)
{
    // Stored before it is applied, because LoadSoundState takes the value from Data.
    Data::instance().enableSound = enabled;
    LoadSoundState();
}

void Audio::ChangeMusic(bool enabled)
{
    Data::instance().enableMusic = enabled;
    LoadMusicState();
}

void Audio::ToggleSound()
{
    ChangeSound(!Data::instance().enableSound);
}

void Audio::ToggleMusic()
{
    ChangeMusic(!Data::instance().enableMusic);
}

void Audio::OnInitialized()
{
    ScriptableSingleton<Audio>::OnInitialized();
    auto sound = platform::GameObject::create("SOUND EFFECT");
    soundEffect = sound->addComponent<platform::AudioSource>();
    auto music = platform::GameObject::create("BACKGROUND MUSIC");
    backgroundMusic = music->addComponent<platform::AudioSource>();
    // The mute flag copied here is the authored one; the stored switches reach the sources through
    // LoadSoundState and LoadMusicState.
    LoadSetting(*soundEffect, soundSetting);
    LoadSetting(*backgroundMusic, musicSetting);
    platform::Component::dontDestroyOnLoad(*music);
    platform::Component::dontDestroyOnLoad(*sound);
}

void Audio::LoadSetting(platform::AudioSource& source, AudioSetting const& setting)
{
    source.setClip(setting.audioClip);
    source.setOutputMixerGroup(setting.output);
    source.setMute(setting.mute);
    source.setBypassEffects(setting.bypassEffects);
    source.setBypassListenerEffects(setting.bypassListenerEffects);
    source.setBypassReverbZones(setting.bypassReverbZones);
    source.setPlayOnAwake(setting.playOnAwake);
    source.setLoop(setting.loop);
    source.setPriority(setting.priority);
    source.setVolume(setting.volume);
    source.setPitch(setting.pitch);
    source.setStereoPan(setting.stereoPan);
    source.setSpatialBlend(setting.spatialBlend);
    source.setReverbZoneMix(setting.preverbZoneMix);
}

platform::AudioSource* Audio::sourceFor(
    platform::Ref<platform::AudioSource> const& source, char const* operation)
{
    if (auto* live = source.get())
        return live;
    platform::Log::error(std::string("Umbo.Audio.") + operation
        + ": the audio sources do not exist yet; place an AudioInitiator in the scene.");
    return nullptr;
}

} // namespace Umbo
