/*
 * Keeps the skin previews and unlock counters in step with GameParameter. Tiles write the new
 * selection or count there first and then dispatch, so the listeners read the statics and take no
 * arguments. Opening the screen refreshes the counters and turns on the chosen previews; a change
 * signal swaps a preview, and an unlock signal also stores the counts.
 */
#include "Game/Scripts/SelectSkinState.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/SignalHub.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

// The preview at index, or null when the index names none (a selection out of the list's range).
platform::GameObject* previewAt(std::vector<platform::Ref<platform::GameObject>> const& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void showOnly(std::vector<platform::Ref<platform::GameObject>> const& list, int index)
{
    // All go off before one goes on, so an index outside the list, such as -1, leaves no preview
    // showing.
    for (auto const& preview : list) {
        if (auto* object = preview.get())
            object->setActive(false);
    }
    if (auto* chosen = previewAt(list, index))
        chosen->setActive(true);
}

void setCount(platform::Ref<platform::Text> const& label, int count, int total)
{
    if (auto* text = label.get())
        text->setText(std::to_string(count) + "/" + std::to_string(total));
}

} // namespace

void SelectSkinState::onStateAwake()
{
    UIState::onStateAwake();
    // Never removed.
    platform::SignalHub::get<::OnChangeCharSkin>().addListener(*this, &SelectSkinState::OnChangeCharSkin);
    // The leading :: names the signal type; without it the member function of the same name would
    // be found.
    platform::SignalHub::get<::OnChangeNoteSkin>().addListener(*this, &SelectSkinState::OnChangeNoteSkin);
    platform::SignalHub::get<::UpdateUnlockCount>().addListener(*this, &SelectSkinState::UpdateUnlockCount);
}

void SelectSkinState::onStateBegin()
{
    UIState::onStateBegin();
    writeCounters();
    // The others are left as they are.
    if (auto* preview = previewAt(listChar, GameParameter::CHAR_ID))
        preview->setActive(true);
    if (auto* preview = previewAt(listNote, GameParameter::NOTE_ID))
        preview->setActive(true);
}

void SelectSkinState::OnChangeCharSkin()
{
    showOnly(listChar, GameParameter::CHAR_ID);
}

void SelectSkinState::OnChangeNoteSkin()
{
    showOnly(listNote, GameParameter::NOTE_ID);
}

void SelectSkinState::UpdateUnlockCount()
{
    // The tile has already raised its counter when this runs. StartScene reads the same three keys
    // back at boot, with 1 as the default.
    writeCounters();
    platform::Preferences::setInt("unlockedChar", GameParameter::unlockedCharSkin);
    platform::Preferences::setInt("unlockedNote", GameParameter::unlockedNoteSkin);
    platform::Preferences::setInt("unlockedEffect", GameParameter::unlockedEffectSkin);
}

void SelectSkinState::writeCounters()
{
    setCount(txtCharSkinCount, GameParameter::unlockedCharSkin, charSkinTotal);
    setCount(txtNoteSkinCount, GameParameter::unlockedNoteSkin, noteSkinTotal);
    setCount(txtEffectSkinCount, GameParameter::unlockedEffectSkin, effectTotal);
}
