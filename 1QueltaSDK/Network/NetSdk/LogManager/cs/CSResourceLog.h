// CSResourceLog.h: the client message "cs_resource_log": a resource earned or spent.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <map>
#include <optional>
#include <string>

namespace Hublo {

// Holds one resource movement as plain data, with the balance on both sides of it; GetEvent names
// the event and the described list exposes the fields to reflection.
class CSResourceLog final : public CSMessageOf<CSResourceLog> {
    PLATFORM_TYPE_NAME(CSResourceLog, "Hublo.CSResourceLog")

public:
    std::optional<std::string> flowType;
    std::optional<std::string> itemType;
    std::optional<std::string> itemId;
    std::optional<std::string> currency;
    int amount { 0 };
    int level { 0 };
    // Both values are stored as given: nothing here derives them or compares them with amount.
    int valueBefore { 0 };
    int valueAfter { 0 };
    // No value and an empty map are different states; the default is no value.
    std::optional<std::map<std::string, std::string>> detail;

    CSResourceLog() = default;
    // Four int parameters stand in a row (amount, level, valueBefore, valueAfter), so a swapped
    // pair compiles without notice.
    CSResourceLog(std::optional<std::string> flowType_, std::optional<std::string> itemType_,
        std::optional<std::string> itemId_, std::optional<std::string> currency_, int amount_, int level_,
        int valueBefore_, int valueAfter_, std::optional<std::map<std::string, std::string>> detail_)
        : flowType(std::move(flowType_))
        , itemType(std::move(itemType_))
        , itemId(std::move(itemId_))
        , currency(std::move(currency_))
        , amount(amount_)
        , level(level_)
        , valueBefore(valueBefore_)
        , valueAfter(valueAfter_)
        , detail(std::move(detail_))
    {
    }

    std::string GetEvent() const override { return "cs_resource_log"; }

    BOOST_DESCRIBE_CLASS(CSResourceLog, (CSMessageOf<CSResourceLog>),
        (flowType, itemType, itemId, currency, amount, level, valueBefore, valueAfter, detail), (), ())
};

} // namespace Hublo
