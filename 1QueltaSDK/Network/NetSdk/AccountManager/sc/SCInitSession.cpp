/*
 * Stores the code before starting the session, because the start flushes the queued messages at
 * once.
 */
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCInitSession.h"

#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"

namespace Hublo {

void SCInitSession::OnData()
{
    AccountManager::Instance().SetCode(code);
    NetManager::Instance().StartSession();
}

} // namespace Hublo
