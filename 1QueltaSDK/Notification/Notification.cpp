/*
 * Keeps the device subscribed to two push topics, one for its language and one for language plus
 * time zone, and passes tokens and messages on to registered callbacks. Initialize compares the
 * current pair with the one stored in preferences. A changed pair is unsubscribed first, and
 * CheckUnsubscribeOk starts the new subscriptions after both removals succeed; otherwise
 * SubscribeNew runs at once. Service requests end in ActiveFinishEvent, which turns the task's
 * result into a success flag and an error text.
 */
#include "1QueltaSDK/Notification/Notification.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"

#include <climits>
#include <utility>

namespace QueltaSDK {

using platform::SystemLanguage;
using Notification = QSDK::Notification;

namespace {

// Device language → topic code, in the publisher's order; any other language is "en".
constexpr std::pair<SystemLanguage, char const*> SupportedLanguages[] = {
    { SystemLanguage::English, "en" },
    { SystemLanguage::Russian, "ru" },
    { SystemLanguage::Korean, "ko" },
    { SystemLanguage::Japanese, "ja" },
    { SystemLanguage::Chinese, "zh" },
    { SystemLanguage::Spanish, "es" },
    { SystemLanguage::Thai, "th" },
    { SystemLanguage::German, "de" },
    { SystemLanguage::Portuguese, "pt" },
    { SystemLanguage::Italian, "it" },
    { SystemLanguage::Indonesian, "id" },
    { SystemLanguage::Turkish, "tr" },
    { SystemLanguage::Vietnamese, "vi" },
    { SystemLanguage::French, "fr" },
};

} // namespace

std::string Notification::CodeOf(SystemLanguage language)
{
    for (auto const& [entry, code] : SupportedLanguages) {
        if (entry == language)
            return code;
    }
    return "en";
}

// An absent key gives no value while a stored empty text stays empty; Initialize treats both as
// never subscribed.
std::optional<std::string> Notification::SubscribedLanguageCode()
{
    if (!platform::Preferences::hasKey(LanguageCode_PlayerPrefsKey))
        return std::nullopt;
    return platform::Preferences::getString(LanguageCode_PlayerPrefsKey);
}

int Notification::SubscribedTimeZoneHours()
{
    // INT_MIN marks hours never stored; it cannot equal an offset from Initialize, which is a
    // number of minutes divided by 60.
    return platform::Preferences::getInt(TimeZoneHours_PlayerPrefsKey, INT_MIN);
}

void Notification::SetSubscribedLanguageCode(std::string const& code)
{
    platform::Preferences::setString(LanguageCode_PlayerPrefsKey, code);
}

void Notification::SetSubscribedTimeZoneHours(int hours)
{
    platform::Preferences::setInt(TimeZoneHours_PlayerPrefsKey, hours);
}

void Notification::Initialize(SystemLanguage language, std::optional<int> timeZoneOffsetMinutes)
{
    // A second run would connect the handlers again and repeat the topic requests.
    if (s_isInitialized)
        return;
    auto& messaging = platform::Services::pushMessaging();
    if (language == SystemLanguage::Unknown)
        language = platform::Services::deviceInfo().systemLanguage();
    // Vietnamese at 420 minutes gives "vi" and 7, hence the topics "all-vi" and "all-vi7".
    s_languageCode = CodeOf(language);
    // Whole hours, truncated toward zero: +5:30 gives 5, -3:30 gives -3.
    s_timeZoneHours = timeZoneOffsetMinutes.value_or(platform::Clock::utcOffsetMinutes()) / 60;

    auto const storedCode = SubscribedLanguageCode();
    auto const storedHours = SubscribedTimeZoneHours();
    if (s_isDebug) {
        platform::Log::info("Initialize Notification: languageCode = " + *s_languageCode
            + ", timeZoneHours = " + std::to_string(s_timeZoneHours) + ", SubscribedLanguageCode = "
            + storedCode.value_or("") + ", SubscribedTimeZoneHours = " + std::to_string(storedHours));
    }

    // Connected before any request starts, so tokens and messages that follow from one find a
    // handler.
    messaging.messageReceived().subscribe(&Notification::OnMessageReceivedHandler);
    messaging.tokenReceived().subscribe(&Notification::OnTokenReceivedHandler);

    // The topic requests below do not wait for this answer, and a failure shows up only as a log
    // line in debug mode.
    messaging.requestPermission().continueOnMainThread([](platform::MessagingTask const& task) {
        ActiveFinishEvent(
            [](bool completed, std::optional<std::string> error) {
                if (!s_isDebug)
                    return;
                if (completed)
                    platform::Log::info("Request IOS permission is completed");
                else
                    platform::Log::error(error.value_or(""));
            },
            task, "RequestPermissionAsync");
    });

    // With nothing stored, or an unchanged pair, there is no old topic to leave; the unchanged
    // pair is simply subscribed again.
    if (!storedCode || storedCode->empty()
        || (*storedCode == *s_languageCode && storedHours == s_timeZoneHours)) {
        SubscribeNew();
    } else {
        // Going from "en" at 7 to "en" at 8 leaves "all-en" and "all-en7", then joins "all-en" and
        // "all-en8". The new topics must wait, because the language topic can be in both pairs and
        // a late removal would undo it.
        UnsubscribeAsync("all-" + *storedCode, &Notification::CheckUnsubscribeOk);
        UnsubscribeAsync(
            "all-" + *storedCode + std::to_string(storedHours), &Notification::CheckUnsubscribeOk);
    }

    // Set while requests may still be running: it means started, not subscribed.
    s_isInitialized = true;
    s_initTime = static_cast<float>(platform::Time::realtimeSinceStartup());
}

void Notification::SubscribeNew()
{
    // Stored before the service answers: a failed subscription still counts as done next launch.
    SetSubscribedLanguageCode(*s_languageCode);
    SetSubscribedTimeZoneHours(s_timeZoneHours);
    SubscribeAsync("all-" + *s_languageCode);
    SubscribeAsync("all-" + *s_languageCode + std::to_string(s_timeZoneHours));
}

void Notification::CheckUnsubscribeOk(bool completed, std::optional<std::string> const&)
{
    if (!completed)
        return;
    // After a failed removal the count stays below 2, SubscribeNew is not called from here and the
    // old pair stays stored, so the next launch tries the change again.
    ++unsubscribeOkCount;
    if (unsubscribeOkCount < 2)
        return;
    unsubscribeOkCount = 0;
    if (s_isDebug)
        platform::Log::info("Unsubscribe Ok");
    SubscribeNew();
}

Notification::FinishCallback Notification::WithDebugLog(FinishCallback onFinish, std::string done)
{
    if (!s_isDebug)
        return onFinish;
    // The wrapper is never empty, so a request without a callback still gets its result logged;
    // ActiveFinishEvent skips an empty one.
    return [onFinish = std::move(onFinish), done = std::move(done)](
               bool completed, std::optional<std::string> error) {
        // The callback runs first, so the second removal starts the new subscriptions before its
        // own log line.
        if (onFinish)
            onFinish(completed, error);
        if (completed)
            platform::Log::info(done);
        else
            platform::Log::error(error.value_or(""));
    };
}

void Notification::SubscribeAsync(std::string topic, FinishCallback onFinish)
{
    auto finish = WithDebugLog(std::move(onFinish), "Subscribe " + topic + " is completed");
    platform::Services::pushMessaging().subscribe(topic).continueOnMainThread(
        [finish](platform::MessagingTask const& task) { ActiveFinishEvent(finish, task, "SubscribeAsync"); });
}

void Notification::UnsubscribeAsync(std::string topic, FinishCallback onFinish)
{
    auto finish = WithDebugLog(std::move(onFinish), "Unsubscribe " + topic + " is completed");
    platform::Services::pushMessaging().unsubscribe(topic).continueOnMainThread(
        [finish](
            platform::MessagingTask const& task) { ActiveFinishEvent(finish, task, "UnsubscribeAsync"); });
}

void Notification::ActiveFinishEvent(
    FinishCallback const& onFinish, platform::MessagingTask const& task, std::string const& operation)
{
    if (!onFinish)
        return;
    if (task.isCancelled()) {
        onFinish(false, operation + " canceled");
        return;
    }
    if (task.isFailed()) {
        std::string text = operation + " encounted an error";
        for (auto const& error : task.errors()) {
            // Only messaging errors get their code name in front; the texts of several errors are
            // joined without a separator.
            if (error.kind == platform::TaskError::Kind::Messaging)
                text += "Error." + platform::messagingErrorName(error.code) + ": ";
            text += error.fullText();
        }
        onFinish(false, text);
        return;
    }
    onFinish(task.isCompletedSuccessfully(), std::nullopt);
}

void Notification::OnTokenReceivedHandler(std::string const& token)
{
    if (s_isDebug)
        platform::Log::info("TokenReceived = " + token);
    // Stored first, so that a callback reading the token finds the new one.
    s_token = token;
    if (OnTokenReceived)
        OnTokenReceived(token);
}

void Notification::OnMessageReceivedHandler(platform::PushMessage const& message)
{
    if (s_isDebug) {
        std::string line = "New message: id=" + message.messageId + ", ";
        if (message.notification)
            line += "title=" + message.notification->title + ", body=" + message.notification->body + "\n";
        if (!message.data.empty()) {
            line += "data: ";
            for (auto const& [key, value] : message.data)
                line += key + "=" + value + ", ";
        }
        platform::Log::info(line);
    }
    if (OnMessageReceived)
        OnMessageReceived(message);
}

// Resets memory only: the stored language and hours remain, so the next Initialize still compares
// against them.
void Notification::ResetForTesting()
{
    s_isInitialized = false;
    s_initTime = 0;
    s_isDebug = true;
    s_token.reset();
    s_languageCode.reset();
    s_timeZoneHours = 0;
    unsubscribeOkCount = 0;
    OnTokenReceived = {};
    OnMessageReceived = {};
}

} // namespace QueltaSDK
