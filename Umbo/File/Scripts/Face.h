// Face.h: seeds the shared random generator from the clock when it wakes.
#pragma once

#include "platform/core/ComponentOf.h"

class Face final : public platform::ComponentOf<Face> {
protected:
    void onWake() override;
};
