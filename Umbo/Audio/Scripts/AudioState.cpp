#include "Umbo/Audio/Scripts/AudioState.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void AudioState::onEnabled()
{
    m_subscription
        = Umbo::Audio::onSoundStateChanged.subscribe([self = platform::Ref<AudioState>(*this)](bool enabled) {
              if (auto* live = self.get())
                  live->OnSoundStateChanged(enabled);
          });
}

void AudioState::onDisabled()
{
    Umbo::Audio::onSoundStateChanged.unsubscribe(m_subscription);
    m_subscription = 0;
}

void AudioState::OnSoundStateChanged(bool enabled)
{
    if (!m_source.isSet())
        m_source = getComponent<platform::AudioSource>();
    // NOTE: Without a source this follower cannot mute anything; it says so instead of failing
    // the settings control that changed the switch.
    auto* source = m_source.get();
    if (!source) {
        platform::Log::error(describe() + " has no audio source to mute.");
        return;
    }
    source->setMute(!enabled);
}
