// CSInAppLog.h: the client message "cs_inapp_log": an in-app purchase.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <optional>
#include <string>

namespace Hublo {

// Holds one purchase report as plain data: callers fill the fields through the constructor or
// directly, GetEvent names the event, and the described list exposes the fields to reflection.
class CSInAppLog final : public CSMessageOf<CSInAppLog> {
    PLATFORM_TYPE_NAME(CSInAppLog, "Hublo.CSInAppLog")

public:
    // No value differs from an empty text, and nothing here checks either.
    std::optional<std::string> productId;
    std::optional<std::string> transactionId;
    std::optional<std::string> purchaseToken;
    std::optional<std::string> currencyCode;
    std::optional<std::string> price;
    std::optional<std::string> where;
    int level { 0 };

    CSInAppLog() = default;
    // The first six parameters share one type, so swapped arguments still compile; keep to this
    // order.
    CSInAppLog(std::optional<std::string> productId_, std::optional<std::string> transactionId_,
        std::optional<std::string> purchaseToken_, std::optional<std::string> currencyCode_,
        std::optional<std::string> price_, std::optional<std::string> where_, int level_)
        : productId(std::move(productId_))
        , transactionId(std::move(transactionId_))
        , purchaseToken(std::move(purchaseToken_))
        , currencyCode(std::move(currencyCode_))
        , price(std::move(price_))
        , where(std::move(where_))
        , level(level_)
    {
    }

    std::string GetEvent() const override { return "cs_inapp_log"; }

    // Reflection sees just the members named here, so a new field must join this list.
    BOOST_DESCRIBE_CLASS(CSInAppLog, (CSMessageOf<CSInAppLog>),
        (productId, transactionId, purchaseToken, currencyCode, price, where, level), (), ())
};

} // namespace Hublo
