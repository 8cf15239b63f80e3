// LogManager.h: the one door through which the game and the ad manager report to the telemetry server.
#pragma once

#include "1QueltaSDK/Network/NetSdk/LogManager/LogEnums.h"
#include "platform/core/Guid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Each operation checks its server switch (LogConfig), builds one message and sends it unmarked,
// so it is dropped, not queued, while no session is open.
class LogManager {
public:
    static void LogLevel(
        int level, LevelDifficulty difficulty, int duration, PassLevelStatus status, std::string where);
    static void LogInApp(std::string productId, std::string transactionId, std::string purchaseToken,
        std::string currencyCode, std::string price, std::string where, int level);
    // `detail` may be none: it goes out as null.
    static void LogResource(std::string flowType, std::string itemType, std::string itemId,
        std::string currency, int amount, int level, int valueBefore, int valueAfter,
        std::optional<std::map<std::string, std::string>> detail);
    // Starts a new advertisement show: later UpdateLogAds calls report against it.
    static void LogAds(AdsType type, std::string adId, std::string adSource, std::string adName,
        std::string adWhere, int level);
    static void UpdateLogAds(AdsStatus status);
    static void LogTimeLoadGame(std::int64_t timeLoadGame, int level);
    static void LogSessionMode(
        std::string mode, std::int64_t startTime, std::int64_t endTime, int duration, int maxPassedLevel);

    // Forgets the last show, as a new process would.
    static void ResetForTesting() { _adsSessionId = {}; }

private:
    static inline platform::Guid _adsSessionId;
};
