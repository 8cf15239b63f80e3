#include "Game/Scripts/SelectSongState.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "platform/core/SignalHub.h"
#include "platform/ui/ScrollView.h"

void SelectSongState::onStateAwake()
{
    UIState::onStateAwake();
    // Never removed: the music player's song changes scroll the list also while it is hidden.
    platform::SignalHub::get<OnChangeSongSignals>().addListener(*this, &SelectSongState::OnChangeCharSignal);
}

void SelectSongState::onStateBegin()
{
    UIState::onStateBegin();
    scrollTo(GameParameter::songId);
}

float SelectSongState::GetNormalizedPos(int index) const
{
    auto const* home = MusicPlayerState::instance.get();
    int const n = home ? static_cast<int>(home->songDatas.size()) : 0;
    // One row or none: the view has nowhere to scroll, and the formula would divide by zero.
    if (n <= 1)
        return 1;
    int row = index + 10;
    if (index >= 55)
        row = index - 55;
    else if (index >= 47)
        row = index - 45;
    return 1 - static_cast<float>(row) / static_cast<float>(n - 1);
}

void SelectSongState::OnChangeCharSignal(int newIndex, bool changePos)
{
    if (changePos)
        scrollTo(newIndex);
}

void SelectSongState::scrollTo(int index)
{
    if (auto* view = scrollRect.get())
        view->setVerticalNormalizedPosition(GetNormalizedPos(index));
}
