/*
 * Keeps the account values in memory in front of the preference store. The string getters share
 * ReadCached and their setters share WriteThrough, while the integer code follows the same scheme
 * with -1 as its empty mark. An empty cache does not tell "not read yet" from "not stored", so an
 * absent key is looked up again at every get.
 */
#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"

#include "platform/core/Preferences.h"
#include "platform/services/Services.h"

#include <memory>

namespace Hublo {

namespace {

std::unique_ptr<AccountManager>& slot()
{
    // Held by pointer, so that ResetForTesting can drop the instance and a later call can build a
    // new one.
    static std::unique_ptr<AccountManager> instance;
    return instance;
}

} // namespace

AccountManager& AccountManager::Instance()
{
    auto& instance = slot();
    if (!instance)
        instance = std::make_unique<AccountManager>();
    return *instance;
}

void AccountManager::ResetForTesting()
{
    slot().reset();
}

std::optional<std::string> AccountManager::ReadCached(std::optional<std::string>& cache, char const* key)
{
    // NOTE: A stored int reads as "" here, as the store gives for a value of the other kind.
    if (!cache && platform::Preferences::hasKey(key))
        cache = platform::Preferences::getString(key);
    return cache;
}

void AccountManager::WriteThrough(
    std::optional<std::string>& cache, char const* key, std::optional<std::string> value)
{
    // The cache takes the value first and the store is written from it, as value is moved from.
    // None deletes the key, so the next get finds nothing.
    cache = std::move(value);
    if (cache)
        platform::Preferences::setString(key, *cache);
    else
        platform::Preferences::deleteKey(key);
}

std::optional<std::string> AccountManager::DeviceId()
{
    return ReadCached(_deviceId, KeyDeviceId);
}
void AccountManager::SetDeviceId(std::optional<std::string> value)
{
    WriteThrough(_deviceId, KeyDeviceId, std::move(value));
}
std::optional<std::string> AccountManager::FcmToken()
{
    return ReadCached(_fcmToken, KeyFcmToken);
}
void AccountManager::SetFcmToken(std::optional<std::string> value)
{
    WriteThrough(_fcmToken, KeyFcmToken, std::move(value));
}
std::optional<std::string> AccountManager::Country()
{
    return ReadCached(_country, KeyCountry);
}
void AccountManager::SetCountry(std::optional<std::string> value)
{
    WriteThrough(_country, KeyCountry, std::move(value));
}

int AccountManager::Code()
{
    if (_code != -1)
        return _code;
    // Returns without touching the cache, so a code stored later is still found.
    if (!platform::Preferences::hasKey(KeyCode))
        return -1;
    _code = platform::Preferences::getInt(KeyCode, 0);
    return _code;
}

void AccountManager::SetCode(int value)
{
    _code = value;
    platform::Preferences::setInt(KeyCode, value);
}

std::string AccountManager::Platform() const
{
    return platform::Services::deviceInfo().platformName();
}

} // namespace Hublo
