// SelectCharSkinItem.h: a character skin tile: silhouette while locked, border while selected.
#pragma once

#include "Game/Scripts/SelectItemBase.h"
#include "platform/core/ComponentOf.h"
#include "platform/ui/Image.h"

class SelectCharSkinItem final : public platform::ComponentOf<SelectCharSkinItem, SelectItemBase> {
public:
    // Authored; index 0-32.
    platform::Ref<platform::Image> imgChar;

    void OnChangeCharSkinReceive();

    static SelectItemKind const& Kind();

protected:
    SelectItemKind const& kind() const override { return Kind(); }
    platform::Image* image() const override { return imgChar.get(); }
    void subscribeToChange() override;
    void dispatchChange() override;
};
