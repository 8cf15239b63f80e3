// CSAdLog.h: the client message "cs_ad_log": an advertisement shown.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <optional>
#include <string>

namespace Hublo {

// Reports one advertisement show. LogManager fills it in LogAds, and a CSUpdateAdLog with the same
// sessionId later reports how that show went.
class CSAdLog final : public CSMessageOf<CSAdLog> {
    // MessageCatalogue compares this name with a stored record's class name, so changing it makes
    // queue files holding the old name fail to decode.
    PLATFORM_TYPE_NAME(CSAdLog, "Hublo.CSAdLog")

public:
    // Text fields are optional so that an absent value stays distinct from empty text.
    std::optional<std::string> sessionId;
    std::optional<std::string> type;
    std::optional<std::string> adId;
    std::optional<std::string> adSource;
    std::optional<std::string> adName;
    std::optional<std::string> adWhere;
    int level { 0 };

    CSAdLog() = default;
    CSAdLog(std::optional<std::string> sessionId_, std::optional<std::string> type_,
        std::optional<std::string> adId_, std::optional<std::string> adSource_,
        std::optional<std::string> adName_, std::optional<std::string> adWhere_, int level_)
        : sessionId(std::move(sessionId_))
        , type(std::move(type_))
        , adId(std::move(adId_))
        , adSource(std::move(adSource_))
        , adName(std::move(adName_))
        , adWhere(std::move(adWhere_))
        , level(level_)
    {
    }

    std::string GetEvent() const override { return "cs_ad_log"; }

    // A new field must be listed here too, or code working from the class description will not see
    // it.
    BOOST_DESCRIBE_CLASS(
        CSAdLog, (CSMessageOf<CSAdLog>), (sessionId, type, adId, adSource, adName, adWhere, level), (), ())
};

} // namespace Hublo
