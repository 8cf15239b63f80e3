/*
 * Stamps the time at construction, so a message that waits in the queue keeps its original time.
 */
#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "platform/core/Clock.h"

namespace Hublo {

CSMessage::CSMessage()
    : clientTime(platform::Clock::localMillisecondsAsUtc())
{
}

void CSMessage::Send(bool isImportant)
{
    NetManager::Instance().Send(GetEvent(), *this, isImportant);
}

} // namespace Hublo
