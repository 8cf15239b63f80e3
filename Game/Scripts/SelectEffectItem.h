// SelectEffectItem.h: a hit-effect tile: silhouette while locked, border while selected.
#pragma once

#include "Game/Scripts/SelectItemBase.h"
#include "platform/core/ComponentOf.h"
#include "platform/ui/Image.h"

class SelectEffectItem final : public platform::ComponentOf<SelectEffectItem, SelectItemBase> {
public:
    // Authored; index -1 (none) to 7.
    platform::Ref<platform::Image> imgEfect;

    void OnChangeEffectReceive();

    static SelectItemKind const& Kind();

protected:
    SelectItemKind const& kind() const override { return Kind(); }
    platform::Image* image() const override { return imgEfect.get(); }
    void subscribeToChange() override;
    void dispatchChange() override;
};
