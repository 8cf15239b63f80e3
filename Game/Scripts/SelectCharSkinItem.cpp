/*
 * Binds the shared tile logic in SelectItemBase to character skins: selecting stores CHAR_ID, then
 * the signal makes each listening tile redraw itself.
 */
#include "Game/Scripts/SelectCharSkinItem.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/SignalHub.h"

void SelectCharSkinItem::OnChangeCharSkinReceive()
{
    UpdateView();
}

SelectItemKind const& SelectCharSkinItem::Kind()
{
    // The advertisement level is index + 56, so indices 0-32 give 56-88.
    static SelectItemKind const kind { "char_", "CHAR_ID", &GameParameter::CHAR_ID, "unlock_char_", 56,
        &GameParameter::unlockedCharSkin };
    return kind;
}

void SelectCharSkinItem::subscribeToChange()
{
    platform::SignalHub::get<OnChangeCharSkin>().addListener(
        *this, &SelectCharSkinItem::OnChangeCharSkinReceive);
}

void SelectCharSkinItem::dispatchChange()
{
    platform::SignalHub::get<OnChangeCharSkin>().dispatch();
}
