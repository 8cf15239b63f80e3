/*
 * Keeps an audio source's mute flag opposite to the music switch between enabling and disabling.
 */
#include "Umbo/Audio/Scripts/MusicState.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "platform/core/GameObject.h"

void MusicState::onEnabled()
{
    // The handler holds a reference that can go empty, not a bare this: a raise already walking
    // the old handler list can still call it after unsubscribing.
    m_subscription
        = Umbo::Audio::onMusicStateChanged.subscribe([self = platform::Ref<MusicState>(*this)](bool enabled) {
              if (auto* live = self.get())
                  live->OnMusicStateChanged(enabled);
          });
}

void MusicState::onDisabled()
{
    Umbo::Audio::onMusicStateChanged.unsubscribe(m_subscription);
    m_subscription = 0;
}

void MusicState::onFirstFrame()
{
    // Fetched before the load, since a change event that finds no source is dropped.
    src = getComponent<platform::AudioSource>();
    Umbo::Audio::instance().LoadMusicState();
}

void MusicState::OnMusicStateChanged(bool enabled)
{
    if (auto* source = src.get())
        source->setMute(!enabled);
}
