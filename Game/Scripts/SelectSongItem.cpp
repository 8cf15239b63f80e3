#include "Game/Scripts/SelectSongItem.h"

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/SignalHub.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

constexpr platform::Color green { 0, 1, 0, 1 };
constexpr platform::Color white { 1, 1, 1, 1 };

// The live home screen; its absence is logged, as the tile can do nothing without it.
MusicPlayerState* homeScreen()
{
    auto* home = MusicPlayerState::instance.get();
    if (!home)
        platform::Log::error("SelectSongItem: no home screen to play the song");
    return home;
}

} // namespace

void SelectSongItem::onWake()
{
    // Never removed: the tile follows song changes also while the list is hidden.
    platform::SignalHub::get<OnChangeSongSignals>().addListener(*this, &SelectSongItem::OnChangeSong);
}

void SelectSongItem::onEnabled()
{
    bool const unlocked = IsUnlocked(index);
    showControls(unlocked);
    if (unlocked && index == GameParameter::songId) {
        if (auto* title = txtSongName.get())
            title->setColor(green);
    }
    // Once only, so that showing the list again never makes one click select twice.
    if (!m_clickBound) {
        if (auto* button = getComponent<platform::Button>()) {
            button->onClick().addListener(*this, &SelectSongItem::OnClick);
            m_clickBound = true;
        }
    }
}

bool SelectSongItem::IsUnlocked(int songId)
{
    return platform::Preferences::getInt(std::to_string(songId), 0) != 0;
}

void SelectSongItem::OnChangeSong(int i, bool)
{
    // A locked tile's title keeps its authored colour.
    if (!IsUnlocked(index))
        return;
    if (auto* title = txtSongName.get())
        title->setColor(i == index ? green : white);
}

void SelectSongItem::OnClick()
{
    if (!IsUnlocked(index))
        return;
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(index, false);
    if (auto* home = homeScreen())
        home->OnChangeSongIgnoreSuffle(index);
}

void SelectSongItem::OnPlayClick()
{
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(index, false);
    if (auto* home = homeScreen())
        home->OnPlayGameClick(index);
}

void SelectSongItem::OnPauseClick()
{
    if (auto* home = homeScreen())
        home->PauseMusic();
}

void SelectSongItem::OnUnlockClick()
{
    auto* home = homeScreen();
    if (!home)
        return;
    std::string where = "unlock_song_";
    if (index >= 0 && index < static_cast<int>(home->songDatas.size()))
        where += home->songDatas[static_cast<std::size_t>(index)].name;
    // The tile may be gone by the time the video closes: the reward then has nowhere to go.
    platform::Ref<SelectSongItem> self(*this);
    auto reward = [self] {
        if (auto* tile = self.get())
            tile->RewardedVideoAdRewardedEvent();
    };
    // The level is the song current in the music player, not this tile's.
    QueltaSDK::Advertising::IronSourceManager::Instance().ShowRewardedAds(
        reward, {}, std::move(where), GameParameter::songId, true);
}

void SelectSongItem::RewardedVideoAdRewardedEvent()
{
    showControls(true);
    platform::Preferences::setInt(std::to_string(index), 1);
}

void SelectSongItem::showControls(bool unlocked)
{
    if (auto* unlock = btnUnlock.get())
        unlock->setActive(!unlocked);
    if (auto* play = btnPlay.get())
        play->setActive(unlocked);
}
