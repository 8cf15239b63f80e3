/*
 * Binds the shared tile logic to hit effects; the selection is written before the signal goes out,
 * so redrawing tiles compare against the new EFFECT_ID.
 */
#include "Game/Scripts/SelectEffectItem.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/SignalHub.h"

void SelectEffectItem::OnChangeEffectReceive()
{
    UpdateView();
}

SelectItemKind const& SelectEffectItem::Kind()
{
    // Index -1 gives the key "effect_-1", which StartScene unlocks at boot.
    static SelectItemKind const kind { "effect_", "EFFECT_ID", &GameParameter::EFFECT_ID, "unlock_effect_",
        104, &GameParameter::unlockedEffectSkin };
    return kind;
}

void SelectEffectItem::subscribeToChange()
{
    platform::SignalHub::get<OnChangeEffect>().addListener(*this, &SelectEffectItem::OnChangeEffectReceive);
}

void SelectEffectItem::dispatchChange()
{
    platform::SignalHub::get<OnChangeEffect>().dispatch();
}
