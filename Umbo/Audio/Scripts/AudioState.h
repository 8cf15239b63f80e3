// AudioState.h: mutes the audio source on its object while the sound switch is off.
#pragma once

#include "Umbo/Audio/Scripts/StateEvent.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"

// Follows the switch only from the next change or load of the sound state on; nothing at its first frame.
class AudioState final : public platform::ComponentOf<AudioState> {
protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void OnSoundStateChanged(bool enabled);

    platform::Ref<platform::AudioSource> m_source;
    Umbo::StateEvent::Subscription m_subscription { 0 };
};
