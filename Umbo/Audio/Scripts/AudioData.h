// AudioData.h: the persisted sound and music switches (Umbo::Audio::Data), on by default.
#pragma once

#include "Umbo/File/Scripts/Serializable.h"

#include <boost/describe.hpp>

namespace Umbo {

// The audio registry names it Umbo::Audio::Data; its save file is "(Umbo.Audio+Data)" + fileType.
class AudioData final : public Serializable<AudioData> {
public:
    PLATFORM_TYPE_NAME(AudioData, "Umbo.Audio+Data")

    bool enableMusic { true };
    bool enableSound { true };
};

BOOST_DESCRIBE_STRUCT(AudioData, (), (enableMusic, enableSound))

} // namespace Umbo
