// CSFCMReceivedLog.h: the client message "cs_fcm_received_log": a push message received.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <optional>
#include <string>

namespace Hublo {

// Reports a received push message, with the button clicked, if there was one, and a flag for the
// game running. It is in the MessageCatalogue list, so it can be stored in the queue file.
class CSFCMReceivedLog final : public CSMessageOf<CSFCMReceivedLog> {
    PLATFORM_TYPE_NAME(CSFCMReceivedLog, "Hublo.CSFCMReceivedLog")

public:
    std::optional<std::string> messageId;
    std::optional<std::string> buttonClicked;
    bool gameRunning { false };

    // Leaves both texts absent and the flag false.
    CSFCMReceivedLog() = default;
    CSFCMReceivedLog(
        std::optional<std::string> messageId_, std::optional<std::string> buttonClicked_, bool gameRunning_)
        : messageId(std::move(messageId_))
        , buttonClicked(std::move(buttonClicked_))
        , gameRunning(gameRunning_)
    {
    }

    std::string GetEvent() const override { return "cs_fcm_received_log"; }

    // These member names must match the fields above, so a rename has to be made in both places.
    BOOST_DESCRIBE_CLASS(
        CSFCMReceivedLog, (CSMessageOf<CSFCMReceivedLog>), (messageId, buttonClicked, gameRunning), (), ())
};

} // namespace Hublo
