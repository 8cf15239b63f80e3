// Notification.h: push topics by language and time zone, under the SDK's static class QSDK.
#pragma once

#include "platform/services/MessagingTask.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>

namespace QueltaSDK {

class QSDK {
public:
    // Subscribes the device to "all-" + language code and "all-" + code + UTC-offset hours, and
    // forwards the service's token and message events. Nothing runs until a host calls Initialize.
    class Notification {
    public:
        using FinishCallback = std::function<void(bool completed, std::optional<std::string> error)>;

        // Once per process. Unknown stands for the device's language; no offset (minutes east of
        // UTC) for the local zone.
        static void Initialize(platform::SystemLanguage language = platform::SystemLanguage::Unknown,
            std::optional<int> timeZoneOffsetMinutes = std::nullopt);
        // Return at once; onFinish runs on the main thread when the service has answered.
        static void SubscribeAsync(std::string topic, FinishCallback onFinish = {});
        static void UnsubscribeAsync(std::string topic, FinishCallback onFinish = {});

        static bool IsInitialized() { return s_isInitialized; }
        static float InitTime() { return s_initTime; }
        static bool IsDebug() { return s_isDebug; }
        static void SetIsDebug(bool debug) { s_isDebug = debug; }
        static std::optional<std::string> const& Token() { return s_token; }
        static std::optional<std::string> const& LanguageCode() { return s_languageCode; }
        static int TimeZoneHours() { return s_timeZoneHours; }
        // Read from the preference store at every call.
        static std::optional<std::string> SubscribedLanguageCode();
        static int SubscribedTimeZoneHours();

        static inline std::function<void(std::string const&)> OnTokenReceived;
        static inline std::function<void(platform::PushMessage const&)> OnMessageReceived;

        // Back to a new process's state (the stored topics stay).
        static void ResetForTesting();

    private:
        static constexpr char const* LanguageCode_PlayerPrefsKey = "Notification.LanguageCode";
        static constexpr char const* TimeZoneHours_PlayerPrefsKey = "Notification.TimeZoneHours";

        static void SetSubscribedLanguageCode(std::string const& code);
        static void SetSubscribedTimeZoneHours(int hours);
        static void SubscribeNew();
        static void CheckUnsubscribeOk(bool completed, std::optional<std::string> const& error);
        static void ActiveFinishEvent(FinishCallback const& onFinish, platform::MessagingTask const& task,
            std::string const& operation);
        static FinishCallback WithDebugLog(FinishCallback onFinish, std::string done);
        static void OnTokenReceivedHandler(std::string const& token);
        static void OnMessageReceivedHandler(platform::PushMessage const& message);
        static std::string CodeOf(platform::SystemLanguage language);

        static inline bool s_isInitialized { false };
        static inline float s_initTime { 0 };
        static inline bool s_isDebug { true };
        static inline std::optional<std::string> s_token;
        static inline std::optional<std::string> s_languageCode;
        static inline int s_timeZoneHours { 0 };
        static inline int unsubscribeOkCount { 0 };
    };
};

} // namespace QueltaSDK
