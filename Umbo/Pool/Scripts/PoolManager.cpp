#include "Umbo/Pool/Scripts/PoolManager.h"

#include "Umbo/Pool/Scripts/Pool.h"
#include "Umbo/Pool/Scripts/PoolEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Umbo {

void PoolManager::StopAll()
{
    // Each deactivation takes its entry out of the list, so walk a snapshot.
    auto const running = _runningPools;
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        auto* companion = it->get();
        if (!companion)
            continue;
        companion->transform().setParent(&transform(), platform::KeepWorld::Yes);
        companion->gameObject().setActive(false);
    }
}

void PoolManager::onWake()
{
    ManagerSingleton<PoolManager>::onWake();
    Pool::Init();
}

} // namespace Umbo
