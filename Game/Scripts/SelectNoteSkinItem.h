// SelectNoteSkinItem.h: a note-skin tile: silhouette while locked, border while selected.
#pragma once

#include "Game/Scripts/SelectItemBase.h"
#include "platform/core/ComponentOf.h"
#include "platform/ui/Image.h"

// SelectItemBase runs the tile; this class hands it the image, the kind table and the signal
// through the four overrides.
class SelectNoteSkinItem final : public platform::ComponentOf<SelectNoteSkinItem, SelectItemBase> {
public:
    // Authored; index 0-14.
    platform::Ref<platform::Image> imgNote;

    void OnChangeNoteSkinReceive();

    // Static, so the table can be read without a tile; kind() returns this same object.
    static SelectItemKind const& Kind();

protected:
    SelectItemKind const& kind() const override { return Kind(); }
    platform::Image* image() const override { return imgNote.get(); }
    void subscribeToChange() override;
    void dispatchChange() override;
};
