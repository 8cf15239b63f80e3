/*
 * Labels a pool entry by its key and fills an empty key from the template's name, leaving a given
 * key alone.
 */
#include "Umbo/Pool/Scripts/PoolInfo.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "Umbo/Pool/Scripts/Pool.h"
#include "platform/core/GameObject.h"

namespace Umbo {

std::string PoolInfo::Title() const
{
    return Audio::Title(key);
}

bool PoolInfo::AutoSetName(std::shared_ptr<platform::Template> const&)
{
    if (key.empty() && source)
        key = Pool::GetKey(source->name());
    return true;
}

} // namespace Umbo
