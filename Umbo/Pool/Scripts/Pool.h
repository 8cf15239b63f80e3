// Pool.h: the pool registry: for each key, copies of one template made in advance, handed out
// while inactive instead of creating new objects.
#pragma once

#include "Umbo/Core/Scripts/ScriptableSingleton.h"
#include "Umbo/Pool/Scripts/PoolInfo.h"
#include "Umbo/Pool/Scripts/PoolList.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/data/TypeInfo.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Umbo {

// Loaded from the resources as "Pool"; a PoolManager's wake initialises it once per process.
// Pools only grow. An unknown key fails with a missing key before anything changes.
class Pool final : public ScriptableSingleton<Pool> {
public:
    PLATFORM_TYPE_NAME(Pool, "Umbo.Pool")

    std::vector<PoolInfo> initData;

    // The first copy whose own active flag is off, set to `active`; when every copy is out, a new
    // copy (no companion, active as its template) joins the pool. Null without a T on the copy.
    template <class T> static T* GetPool(PoolList key, bool active)
    {
        return instance().take(key, active).template getComponent<T>();
    }
    // A free copy, activated and placed at the world position and rotation.
    template <class T>
    static T* GetPool(PoolList key, platform::Vector3 position, platform::Quaternion rotation)
    {
        return placed(key, position, rotation).template getComponent<T>();
    }
    static platform::Transform& GetPool(
        PoolList key, platform::Vector3 position, platform::Quaternion rotation)
    {
        return placed(key, position, rotation).transform();
    }

    // Deactivates the active copies among the first `amount` of the pool that `exclude` does not
    // protect; each protected copy widens the window by one.
    template <class T>
    static void CollectPool(PoolList key, int amount, std::function<bool(T&)> const& exclude)
    {
        auto& copies = instance().copiesOf(key);
        int limit = clampToCount(amount, copies.size());
        for (int j = 0; j < limit; ++j) {
            auto* copy = copies[static_cast<std::size_t>(j)].get();
            // NOTE: A copy destroyed from outside is passed over like a free one.
            if (!copy || !copy->activeSelf())
                continue;
            auto* component = copy->template getComponent<T>();
            if (!component)
                throw platform::NullReferenceError(
                    "Pool::CollectPool: a copy of pool " + keyName(key) + " lacks the component asked for.");
            if (!exclude)
                throw platform::NullReferenceError("Pool::CollectPool needs an exclude predicate.");
            if (exclude(*component))
                limit = clampToCount(limit + 1, copies.size());
            else
                copy->setActive(false);
        }
    }

    // Deactivates every copy of every pool that still exists.
    static void DisableAll();

    // The audio registry's rule for keys.
    static std::string GetKey(std::string_view input);

    void OnInitialized() override;

private:
    platform::GameObject& take(PoolList key, bool active);
    static platform::GameObject& placed(
        PoolList key, platform::Vector3 position, platform::Quaternion rotation);
    std::vector<platform::Ref<platform::GameObject>>& copiesOf(PoolList key);
    static std::string keyName(PoolList key);
    static int clampToCount(int value, std::size_t count);
    platform::Ref<platform::GameObject> copyOf(std::size_t index);

    std::map<std::string, int, std::less<>> poolHolder;
    std::vector<std::vector<platform::Ref<platform::GameObject>>> poolList;
    platform::Ref<platform::GameObject> inst;
};

BOOST_DESCRIBE_STRUCT(Pool, (), (initData))

} // namespace Umbo
