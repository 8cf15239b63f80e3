/*
 * Hands the server's flags to static fields of LogConfig, so they apply across the process until
 * the next such message replaces them all.
 */
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCClientConfig.h"

#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/LogConfig.h"

namespace Hublo {

void SCClientConfig::OnData()
{
    LogConfig::LogAds = logAd;
    LogConfig::LogLevel = logLevel;
    LogConfig::LogInApp = logInapp;
    LogConfig::LogResource = logResource;
    LogConfig::LogTimeLoadGame = logTimeLoadGame;
    LogConfig::LogSessionMode = logSessionMode;
    LogConfig::UpdateAccount = updateAccount;
}

} // namespace Hublo
