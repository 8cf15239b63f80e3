// PoolEvent.h: the companion of each copy made in advance: listed by the pool manager while the
// copy is active; on deactivation it leaves the list and moves the copy under the manager.
#pragma once

#include "platform/core/ComponentOf.h"

class PoolEvent final : public platform::ComponentOf<PoolEvent> {
protected:
    void onEnabled() override;
    void onDisabled() override;
};
