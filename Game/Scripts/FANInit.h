// FANInit.h: starts the audience-network advertisement SDK when its object wakes.
#pragma once

#include "platform/core/ComponentOf.h"

class FANInit final : public platform::ComponentOf<FANInit> {
protected:
    void onWake() override;
};
