// PoolManager.h: the scene component whose wake initialises the pool registry; it lists the pooled
// copies that are active and takes them back.
#pragma once

#include "Umbo/Core/Scripts/ManagerSingleton.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

#include <vector>

class PoolEvent;

namespace Umbo {

class PoolManager final : public platform::ComponentOf<PoolManager, ManagerSingleton<PoolManager>> {
public:
    // The companions of the copies made in advance that are active; it does not own them.
    std::vector<platform::Ref<PoolEvent>>& runningPools() { return _runningPools; }

    // From the last to the first: moves the copy under this object, keeping its world placement,
    // and deactivates it.
    void StopAll();

protected:
    void onWake() override;

private:
    std::vector<platform::Ref<PoolEvent>> _runningPools;
};

} // namespace Umbo
