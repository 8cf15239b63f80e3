// SelectSongItem.h: one song tile of the song list: selects and plays an unlocked song, unlocks a
// locked one through a rewarded video, and shows the current song's title in green.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

// The tile object is itself a button.
class SelectSongItem final : public platform::ComponentOf<SelectSongItem> {
public:
    // Authored.
    int index { 0 }; // The song id.
    platform::Ref<platform::Text> txtSongName;
    platform::Ref<platform::GameObject> btnPlay; // Shown while the song is unlocked.
    platform::Ref<platform::GameObject> btnUnlock; // Shown while it is locked.

    void OnClick();
    void OnPlayClick();
    void OnPauseClick();
    void OnUnlockClick();
    void RewardedVideoAdRewardedEvent();
    void OnChangeSong(int i, bool changePos);

    // Any non-zero value under the song id in decimal.
    static bool IsUnlocked(int songId);

protected:
    void onWake() override;
    void onEnabled() override;

private:
    void showControls(bool unlocked);

    bool m_clickBound { false };
};
