#include "Umbo/Pool/Scripts/PoolEvent.h"

#include "Umbo/Core/Scripts/Delegate.h"
#include "Umbo/Pool/Scripts/PoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>

void PoolEvent::onEnabled()
{
    // NOTE: A companion put on an object by hand while no manager exists is simply not listed.
    if (auto* manager = Umbo::PoolManager::instance.get())
        manager->runningPools().push_back(*this);
}

void PoolEvent::onDisabled()
{
    auto* manager = Umbo::PoolManager::instance.get();
    if (!manager || !manager->gameObject().activeInHierarchy())
        return;
    auto& running = manager->runningPools();
    auto found = std::find(running.begin(), running.end(), this);
    if (found == running.end())
        return;
    running.erase(found);
    // The move waits for a routine step of the manager: re-parenting inside a disable handler
    // would change the hierarchy while it is being deactivated.
    Umbo::Delegate::Schedule(*manager, 0,
        [self = platform::Ref<PoolEvent>(*this), host = platform::Ref<Umbo::PoolManager>(*manager)] {
            auto* companion = self.get();
            auto* owner = host.get();
            if (companion && owner)
                companion->transform().setParent(&owner->transform(), platform::KeepWorld::No);
        });
}
