/*
 * Supplies SelectItemBase with the note-skin table and signal: a tile's click or reward
 * dispatches, and listening tiles answer by calling UpdateView.
 */
#include "Game/Scripts/SelectNoteSkinItem.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/SignalHub.h"

void SelectNoteSkinItem::OnChangeNoteSkinReceive()
{
    UpdateView();
}

SelectItemKind const& SelectNoteSkinItem::Kind()
{
    // Tile 14 unlocks under "note_14" and asks for advertisement level 14 + 89 = 103.
    static SelectItemKind const kind { "note_", "NOTE_ID", &GameParameter::NOTE_ID, "unlock_note_", 89,
        &GameParameter::unlockedNoteSkin };
    return kind;
}

void SelectNoteSkinItem::subscribeToChange()
{
    platform::SignalHub::get<OnChangeNoteSkin>().addListener(
        *this, &SelectNoteSkinItem::OnChangeNoteSkinReceive);
}

void SelectNoteSkinItem::dispatchChange()
{
    platform::SignalHub::get<OnChangeNoteSkin>().dispatch();
}
