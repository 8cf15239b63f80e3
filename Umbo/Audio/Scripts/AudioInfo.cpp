/*
 * Derives an entry's title and default key through Audio's text helpers; a key already set is
 * kept.
 */
#include "Umbo/Audio/Scripts/AudioInfo.h"

#include "Umbo/Audio/Scripts/Audio.h"

namespace Umbo {

std::string AudioInfo::Title() const
{
    return Audio::Title(key);
}

bool AudioInfo::AutoSetName(std::shared_ptr<platform::AudioClip> const&)
{
    if (key.empty() && clip)
        key = Audio::GetKey(clip->name());
    return true;
}

} // namespace Umbo
