/*
 * Turns each game or ad event into one telemetry message, provided the switch for its kind is on.
 * The operations share no state except the advertisement show id, which LogAds replaces and
 * UpdateLogAds reads, so a show has to be logged before its outcome. Letter case is settled here
 * too: level and resource labels go out in lower case, while advertisement names keep the case of
 * their enumerators.
 */
#include "1QueltaSDK/Network/NetSdk/LogManager/LogManager.h"

#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSAdLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSInAppLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLevelLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLoadGameLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSResourceLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSSessionModeLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSUpdateAdLog.h"
#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/LogConfig.h"
#include "platform/core/Log.h"
#include "platform/data/TypeInfo.h"

#include <algorithm>
#include <cctype>

namespace {

// Works on its own copy, so the caller's text keeps its case: "FailAfterPassed" comes back as
// "failafterpassed".
std::string lowered(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A switched-off kind says so and sends nothing.
bool allowed(bool flag, char const* warning)
{
    // The warning is written at each refused call, not just the first.
    if (!flag)
        platform::Log::warning(warning);
    return flag;
}

} // namespace

using platform::TypeInfo;

void LogManager::LogLevel(
    int level, LevelDifficulty difficulty, int duration, PassLevelStatus status, std::string where)
{
    if (!allowed(Hublo::LogConfig::LogLevel, "Server Config Turn Off Log Level"))
        return;
    // Both enumerators are sent as lowered names, so Finish with Repass gives "finish" and
    // "repass"; renaming an enumerator therefore changes what the server receives.
    Hublo::CSLevelLog(level, lowered(TypeInfo::enumName(difficulty)), duration,
        lowered(TypeInfo::enumName(status)), std::move(where))
        .Send(false);
}

void LogManager::LogInApp(std::string productId, std::string transactionId, std::string purchaseToken,
    std::string currencyCode, std::string price, std::string where, int level)
{
    if (!allowed(Hublo::LogConfig::LogInApp, "Server Config Turn Off Log In-App"))
        return;
    Hublo::CSInAppLog(std::move(productId), std::move(transactionId), std::move(purchaseToken),
        std::move(currencyCode), std::move(price), std::move(where), level)
        .Send(false);
}

void LogManager::LogResource(std::string flowType, std::string itemType, std::string itemId,
    std::string currency, int amount, int level, int valueBefore, int valueAfter,
    std::optional<std::map<std::string, std::string>> detail)
{
    if (!allowed(Hublo::LogConfig::LogResource, "Server Config Turn Off Log Resource"))
        return;
    // Only the flow type, item type and item id are lowered; currency keeps the caller's case.
    Hublo::CSResourceLog(lowered(std::move(flowType)), lowered(std::move(itemType)),
        lowered(std::move(itemId)), std::move(currency), amount, level, valueBefore, valueAfter,
        std::move(detail))
        .Send(false);
}

void LogManager::LogAds(
    AdsType type, std::string adId, std::string adSource, std::string adName, std::string adWhere, int level)
{
    if (!allowed(Hublo::LogConfig::LogAds, "Server Config Turn Off Log Ads"))
        return;
    // Assigned after the switch check, so a refused call leaves the previous show's id in place.
    _adsSessionId = platform::Guid::newGuid();
    Hublo::CSAdLog(_adsSessionId.toString(), TypeInfo::enumName(type), std::move(adId), std::move(adSource),
        std::move(adName), std::move(adWhere), level)
        .Send(false);
}

void LogManager::UpdateLogAds(AdsStatus status)
{
    if (!allowed(Hublo::LogConfig::LogAds, "Server Config Turn Off Log Ads"))
        return;
    // Reads the id without changing it, so several outcomes can report against one show. Before
    // the first LogAds it is a default-constructed Guid.
    Hublo::CSUpdateAdLog(_adsSessionId.toString(), TypeInfo::enumName(status)).Send(false);
}

void LogManager::LogTimeLoadGame(std::int64_t timeLoadGame, int level)
{
    if (!allowed(Hublo::LogConfig::LogTimeLoadGame, "Server Config Turn Off Log Time Load Game"))
        return;
    Hublo::CSLoadGameLog(timeLoadGame, level).Send(false);
}

void LogManager::LogSessionMode(
    std::string mode, std::int64_t startTime, std::int64_t endTime, int duration, int maxPassedLevel)
{
    if (!allowed(Hublo::LogConfig::LogSessionMode, "Server Config Turn Off Log Session Mode"))
        return;
    // The duration is the caller's figure; it is not derived from or checked against the start and
    // end times.
    Hublo::CSSessionModeLog(std::move(mode), startTime, endTime, duration, maxPassedLevel).Send(false);
}
