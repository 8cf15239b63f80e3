// CSLoadGameLog.h: the client message "cs_load_game_log": how long the game took to load.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <cstdint>

namespace Hublo {

class CSLoadGameLog final : public CSMessageOf<CSLoadGameLog> {
    PLATFORM_TYPE_NAME(CSLoadGameLog, "Hublo.CSLoadGameLog")

public:
    std::int64_t timeLoadGame { 0 };
    int level { 0 };

    CSLoadGameLog() = default;
    CSLoadGameLog(std::int64_t timeLoadGame_, int level_)
        : timeLoadGame(timeLoadGame_)
        , level(level_)
    {
    }

    std::string GetEvent() const override { return "cs_load_game_log"; }

    BOOST_DESCRIBE_CLASS(CSLoadGameLog, (CSMessageOf<CSLoadGameLog>), (timeLoadGame, level), (), ())
};

} // namespace Hublo
