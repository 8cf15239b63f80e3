#include "Game/Scripts/SelectItemBase.h"

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/SignalHub.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SelectItemBase::onWake()
{
    // Never removed: every tile of the kind redraws on every change, also while hidden.
    subscribeToChange();
}

void SelectItemBase::onEnabled()
{
    UpdateView();
}

bool SelectItemBase::isUnlocked() const
{
    // NOTE: exactly 1; any other value counts as locked.
    return platform::Preferences::getInt(unlockKey(), 0) == 1;
}

std::string SelectItemBase::unlockKey() const
{
    return kind().unlockKeyPrefix + std::to_string(index);
}

void SelectItemBase::UpdateView()
{
    auto* picture = image();
    if (picture)
        picture->setColor({ 0, 0, 0, 0.5f });
    if (auto* frame = border.get())
        frame->gameObject().setActive(false);
    auto* select = getComponent<platform::Button>();
    if (!isUnlocked()) {
        if (auto* unlock = btnUnlock.get())
            unlock->gameObject().setActive(true);
        if (select)
            select->setInteractable(false);
        return;
    }
    if (auto* unlock = btnUnlock.get())
        unlock->gameObject().setActive(false);
    if (picture)
        picture->setColor({ 1, 1, 1, 1 });
    if (select)
        select->setInteractable(true);
    if (auto* frame = border.get())
        frame->gameObject().setActive(index == *kind().selection);
}

void SelectItemBase::OnSelectClick()
{
    *kind().selection = index;
    platform::Preferences::setInt(kind().selectionKey, index);
    dispatchChange();
}

void SelectItemBase::OnUnlockClick()
{
    // The tile may be gone by the time the video closes: the reward then has nowhere to go.
    platform::Ref<SelectItemBase> self(*this);
    auto reward = [self] {
        if (auto* tile = self.get())
            tile->RewardedVideoAdRewardedEvent();
    };
    QueltaSDK::Advertising::IronSourceManager::Instance().ShowRewardedAds(
        reward, {}, kind().placementPrefix + std::to_string(index), index + kind().levelOffset, true);
}

void SelectItemBase::RewardedVideoAdRewardedEvent()
{
    // A second reward for an item already unlocked selects it again but counts nothing, so the
    // counter never runs past the items there are.
    bool const newlyUnlocked = !isUnlocked();
    platform::Preferences::setInt(unlockKey(), 1);
    *kind().selection = index;
    platform::Preferences::setInt(kind().selectionKey, index);
    dispatchChange();
    if (!newlyUnlocked)
        return;
    ++*kind().counter;
    platform::SignalHub::get<UpdateUnlockCount>().dispatch();
}
