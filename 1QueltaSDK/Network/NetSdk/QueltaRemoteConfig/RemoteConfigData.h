// RemoteConfigData.h: the game values the server sends as remote configuration.
#pragma once

#include "platform/data/TypeInfo.h"

#include <boost/describe.hpp>

namespace Hublo {

class RemoteConfigData {
    PLATFORM_TYPE_NAME(RemoteConfigData, "Hublo.RemoteConfigData")

public:
    float coinUpdateLevelBase { 0 };

    BOOST_DESCRIBE_CLASS(RemoteConfigData, (), (coinUpdateLevelBase), (), ())
};

} // namespace Hublo
