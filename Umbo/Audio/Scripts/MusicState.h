// MusicState.h: mutes the audio source on its object while the music switch is off, and applies the
// stored music switch at its first frame.
#pragma once

#include "Umbo/Audio/Scripts/StateEvent.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"

class MusicState final : public platform::ComponentOf<MusicState> {
protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;

private:
    void OnMusicStateChanged(bool enabled);

    // Taken at the first frame; events before it, or without a source, are ignored.
    platform::Ref<platform::AudioSource> src;
    Umbo::StateEvent::Subscription m_subscription { 0 };
};
