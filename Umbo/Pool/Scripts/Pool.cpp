/*
 * Keeps ready-made copies of templates in lists and hands out the first inactive one, adding
 * another only when the whole list is in use. OnInitialized has to run first: it fills poolHolder,
 * from key to index, and poolList, whose indices match initData. A request then goes from the enum
 * value to its name, through copiesOf to the list, and take picks or adds a copy. Deactivating a
 * copy is enough to free it, since its active flag is the only record of use.
 */
#include "Umbo/Pool/Scripts/Pool.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "Umbo/Core/Scripts/Int.h"
#include "Umbo/Pool/Scripts/PoolEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <limits>

namespace Umbo {

void Pool::OnInitialized()
{
    ScriptableSingleton<Pool>::OnInitialized();
    poolHolder.clear();
    poolList.clear();
    std::size_t const count = initData.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto const& entry = initData[i];
        // NOTE: A key given twice keeps its first pool; the later entry still gets its list, so
        // the indices stay in step with initData, but no key reaches it.
        if (!poolHolder.emplace(entry.key, static_cast<int>(i)).second)
            platform::Log::error("Pool key \"" + entry.key + "\" is given twice; the first entry keeps it.");
        // Added before the template check, so an entry without a template still takes up its index
        // and later entries keep theirs.
        poolList.emplace_back();
        if (!entry.source) {
            if (entry.poolAmount > 0)
                platform::Log::error("Pool \"" + entry.key + "\" has no template; it starts empty.");
            continue;
        }
        for (int n = 0; n < entry.poolAmount; ++n) {
            inst = entry.source->instantiate();
            inst->addComponent<PoolEvent>();
            inst->setActive(false);
            poolList[i].push_back(inst);
            platform::Component::dontDestroyOnLoad(*inst);
        }
    }
}

void Pool::DisableAll()
{
    auto& pools = instance().poolList;
    std::size_t const poolCount = pools.size();
    for (std::size_t i = 0; i < poolCount; ++i) {
        std::size_t const copyCount = pools[i].size();
        for (std::size_t j = 0; j < copyCount; ++j) {
            if (auto* copy = pools[i][j].get())
                copy->setActive(false);
        }
    }
}

std::string Pool::GetKey(std::string_view input)
{
    return Audio::GetKey(input);
}

platform::GameObject& Pool::take(PoolList key, bool active)
{
    auto& copies = copiesOf(key);
    // copiesOf has already thrown for an unknown key, so this lookup cannot miss.
    std::size_t const index = static_cast<std::size_t>(poolHolder.find(keyName(key))->second);
    std::size_t const count = copies.size();
    for (std::size_t j = 0; j < count; ++j) {
        // NOTE: A copy destroyed from outside is never handed out.
        auto* copy = copies[j].get();
        if (copy && !copy->activeSelf()) {
            copy->setActive(active);
            return *copy;
        }
    }
    // Without a template copyOf throws here, before the list is touched. With ten copies all
    // active, the eleventh request gets this far and the list grows to eleven.
    inst = copyOf(index);
    copies.push_back(inst);
    platform::Component::dontDestroyOnLoad(*inst);
    return *inst;
}

platform::GameObject& Pool::placed(PoolList key, platform::Vector3 position, platform::Quaternion rotation)
{
    auto& copy = instance().take(key, true);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    return copy;
}

std::vector<platform::Ref<platform::GameObject>>& Pool::copiesOf(PoolList key)
{
    std::string const name = keyName(key);
    auto found = poolHolder.find(name);
    if (found == poolHolder.end())
        throw platform::KeyNotFoundError("Pool key \"" + name
            + "\" has no pool: give it an entry in the \"Pool\" asset and let a PoolManager wake first.");
    return poolList[static_cast<std::size_t>(found->second)];
}

std::string Pool::keyName(PoolList key)
{
    return platform::TypeInfo::enumName(key);
}

int Pool::clampToCount(int value, std::size_t count)
{
    // The lower end is left open, so a negative amount stays negative and CollectPool's loop does
    // not run. With 3 copies, 5 becomes 3 and -2 stays -2.
    return Int::clamp(value, std::numeric_limits<int>::min(), static_cast<int>(count));
}

platform::Ref<platform::GameObject> Pool::copyOf(std::size_t index)
{
    // The index from poolHolder is used on initData as well, so reordering initData after
    // OnInitialized would copy the wrong template.
    auto const& source = initData[index].source;
    if (!source)
        throw platform::NullReferenceError("Pool \"" + initData[index].key + "\" has no template to copy.");
    return source->instantiate();
}

} // namespace Umbo
