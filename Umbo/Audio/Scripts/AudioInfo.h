// AudioInfo.h: one entry of the audio registry: the key that plays it and its clip.
#pragma once

#include "Umbo/Core/Scripts/AssetLink.h"
#include "platform/media/AudioClip.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>

namespace Umbo {

struct AudioInfo {
    // The exact name of the Umbo::AudioList value that plays this entry.
    std::string key;
    std::shared_ptr<platform::AudioClip> clip;

    // For the editing tools: the key in words ("ItaHit2" reads "Ita Hit2"); empty without a key.
    std::string Title() const;
    // Fills an empty key from the clip's name; the argument is not consulted. Always true.
    bool AutoSetName(std::shared_ptr<platform::AudioClip> const& ignored);
};

BOOST_DESCRIBE_STRUCT(AudioInfo, (), (key, clip))

} // namespace Umbo
