// SelectItemBase.h: what the character, note-skin and effect tiles share: the locked silhouette,
// the selection border, selecting, and unlocking through a rewarded video.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class Button;
class Image;
} // namespace platform

// The columns in which one kind of tile differs from another.
struct SelectItemKind {
    char const* unlockKeyPrefix; // Unlocked when the key prefix + index holds exactly 1.
    char const* selectionKey; // Preference key of the selection.
    int* selection; // Its static in GameParameter.
    char const* placementPrefix; // Advertisement placement: prefix + index.
    int levelOffset; // Advertisement level: index + offset.
    int* counter; // Unlocked items of the kind, in GameParameter.
};

// The tile object is itself the select button; the derived tile holds the image and hears its
// kind's change signal.
class SelectItemBase : public platform::Component {
public:
    // Authored.
    int index { 0 };
    platform::Ref<platform::Image> border; // The selection frame.
    platform::Ref<platform::Button> btnUnlock;

    void UpdateView();
    void OnSelectClick();
    void OnUnlockClick();
    void RewardedVideoAdRewardedEvent();

    bool isUnlocked() const;
    std::string unlockKey() const;

protected:
    void onWake() override;
    void onEnabled() override;

    virtual SelectItemKind const& kind() const = 0;
    virtual platform::Image* image() const = 0;
    virtual void subscribeToChange() = 0;
    virtual void dispatchChange() = 0;
};
