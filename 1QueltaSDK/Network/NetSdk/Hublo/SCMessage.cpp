/*
 * Formats a server message as text; an absent message becomes empty text.
 */
#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

namespace Hublo {

std::string SCMessage::ToString() const
{
    return std::string(FullName()) + ": " + message.value_or("");
}

} // namespace Hublo
