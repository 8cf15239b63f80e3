// Push topics by language and time zone, and the service's events passed on.
#include "1QueltaSDK/Notification/Notification.h"
#include "platform/core/Preferences.h"
#include "platform/services/Services.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using Notification = QueltaSDK::QSDK::Notification;
using platform::LogLevel;
using platform::MessagingOutcome;
using platform::PushMessaging;
using platform::SystemLanguage;

namespace {

// Checks which push topics are requested for a language and time zone, and how results, tokens and
// messages reach the caller. A test stores what an earlier run had subscribed to, calls
// Initialize, steps the engine so that the pending tasks finish, and reads the requests back from
// the messaging service's record of calls. Notification keeps its state for the whole process and
// initializes once, so it is reset on both sides of each test.
class PushTopics : public ::testing::Test {
protected:
    void SetUp() override { Notification::ResetForTesting(); }
    void TearDown() override { Notification::ResetForTesting(); }

    static PushMessaging& messaging() { return platform::Services::pushMessaging(); }
    // Plays the part of an earlier run by writing the two preferences that remember the subscribed
    // language code and hours.
    static void store(std::string code, int hours)
    {
        platform::Preferences::setString("Notification.LanguageCode", code);
        platform::Preferences::setInt("Notification.TimeZoneHours", hours);
    }
    // The topic requests made, as "subscribe all-en" lines, in order.
    static std::vector<std::string> requests()
    {
        std::vector<std::string> out;
        for (auto const& call : messaging().calls().all()) {
            // The service records other calls too, so only the topic requests are picked out, in
            // the order they were made.
            if (call.name == "subscribe" || call.name == "unsubscribe")
                out.push_back(call.name + " " + call.detail);
        }
        return out;
    }

    support::EngineHarness harness;
};

} // namespace

TEST_F(PushTopics, SubscribesByLanguageAndHours)
{
    using Topics = std::vector<std::string>;
    struct Case {
        char const* name;
        std::optional<std::string> storedCode;
        int storedHours;
        SystemLanguage language;
        int offsetMinutes;
        Topics expected;
    };
    // A topic is "all-" with the language code, and the second one adds the whole hours of the
    // offset. Hours are cut towards zero: 420 minutes give 7 and -210 give -3. Unchanged values
    // are subscribed again without unsubscribing first. A language missing from the table falls
    // back to "en", and so does the simplified Chinese variant, while plain Chinese gives "zh".
    Case const cases[] = {
        { "first launch", std::nullopt, 0, SystemLanguage::English, 7 * 60,
            { "subscribe all-en", "subscribe all-en7" } },
        { "same as stored", "en", 7, SystemLanguage::English, 7 * 60,
            { "subscribe all-en", "subscribe all-en7" } },
        { "language changed", "en", 7, SystemLanguage::French, 7 * 60,
            { "unsubscribe all-en", "unsubscribe all-en7", "subscribe all-fr", "subscribe all-fr7" } },
        { "language not in the table", std::nullopt, 0, SystemLanguage::Hindi, 0,
            { "subscribe all-en", "subscribe all-en0" } },
        { "a Chinese variant", std::nullopt, 0, SystemLanguage::ChineseSimplified, 8 * 60,
            { "subscribe all-en", "subscribe all-en8" } },
        { "plain Chinese", std::nullopt, 0, SystemLanguage::Chinese, 8 * 60,
            { "subscribe all-zh", "subscribe all-zh8" } },
        { "half-hour zone west", std::nullopt, 0, SystemLanguage::Spanish, -210,
            { "subscribe all-es", "subscribe all-es-3" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Notification::ResetForTesting();
        // Resetting the services drops the calls recorded for the case before, which requests()
        // would otherwise return again.
        platform::Services::reset();
        platform::Preferences::deleteAll();
        if (c.storedCode)
            store(*c.storedCode, c.storedHours);
        Notification::Initialize(c.language, c.offsetMinutes);
        harness.stepSeconds(1);
        EXPECT_EQ(requests(), c.expected);
        // After success the remembered values match the current ones, so the next launch knows
        // which topics to leave.
        EXPECT_EQ(Notification::SubscribedLanguageCode(), Notification::LanguageCode());
        EXPECT_EQ(Notification::SubscribedTimeZoneHours(), Notification::TimeZoneHours());
    }
    // The log gathers over all the cases, and only the one with a changed language unsubscribes,
    // so this text comes from there.
    EXPECT_TRUE(harness.log().contains(LogLevel::Info, "Unsubscribe Ok"));
}

TEST_F(PushTopics, FailedUnsubscriptionKeepsTheOldTopics)
{
    store("en", 7);
    // Only the second of the two old topics fails, so the first request goes through and the
    // failure comes in the middle of the change.
    messaging().setOutcome(PushMessaging::Operation::Unsubscribe, "all-en7",
        MessagingOutcome::failed(
            { platform::TaskError::messaging(platform::MessagingErrorCode::InvalidTopicName, "bad"),
                platform::TaskError::other("System.IO.IOException", "disk") }));
    Notification::Initialize(SystemLanguage::French, 7 * 60);
    harness.stepSeconds(1);
    // The new topics wait for both unsubscriptions, so the failure means that no French topic is
    // requested at all.
    EXPECT_EQ(requests(), (std::vector<std::string> { "unsubscribe all-en", "unsubscribe all-en7" }));
    // The remembered code stays "en", because the move to the new topics did not take place.
    EXPECT_EQ(Notification::SubscribedLanguageCode(), "en");
    // Both errors in one text, in order, without a separator.
    auto const entries = harness.log().entries();
    auto const failure = std::find_if(entries.begin(), entries.end(), [](auto const& entry) {
        return entry.level == LogLevel::Error
            && entry.text.starts_with("UnsubscribeAsync encounted an error");
    });
    ASSERT_NE(failure, entries.end());
    // A messaging error is written with its code before the type and message, while the other kind
    // has only its type and message.
    auto const first = failure->text.find("Error.InvalidTopicName: platform.MessagingError: bad");
    auto const second = failure->text.find("System.IO.IOException: disk");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);

    // Initialize runs once per process.
    Notification::Initialize(SystemLanguage::German, 0);
    harness.stepSeconds(1);
    // The second call names another language and zone, yet the count stays at the two requests
    // made before it.
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(PushTopics, CallbacksSeeCancelledAndCompletedTasks)
{
    // The outcome is set for one topic by name, so the request for "sports" still succeeds.
    messaging().setOutcome(PushMessaging::Operation::Subscribe, "news", MessagingOutcome::cancelled());
    std::vector<std::pair<bool, std::optional<std::string>>> seen;
    auto record
        = [&](bool completed, std::optional<std::string> error) { seen.emplace_back(completed, error); };
    Notification::SubscribeAsync("news", record);
    Notification::SubscribeAsync("sports", record);
    harness.stepSeconds(1);
    ASSERT_EQ(seen.size(), 2u);
    // A cancelled task reports false with a text of its own, and a finished one reports true with
    // no error, so a callback can tell them apart by either value.
    EXPECT_EQ(seen[0], (std::pair<bool, std::optional<std::string>> { false, "SubscribeAsync canceled" }));
    EXPECT_EQ(seen[1], (std::pair<bool, std::optional<std::string>> { true, std::nullopt }));
    EXPECT_TRUE(harness.log().contains(LogLevel::Info, "Subscribe sports is completed"));
}

TEST_F(PushTopics, TokenAndMessagesArePassedOn)
{
    std::string token;
    int messages = 0;
    Notification::OnTokenReceived = [&](std::string const& received) { token = received; };
    Notification::OnMessageReceived = [&](platform::PushMessage const&) { ++messages; };
    Notification::Initialize(SystemLanguage::English, 0);
    messaging().sendToken("tok-1");
    messaging().sendMessage({ "m1", platform::PushNotification { "Hi", "There" }, { { "k", "v" } } });
    harness.stepSeconds(0.5);
    EXPECT_EQ(token, "tok-1");
    // The token is kept as well as passed to the handler, so code that asks later can still get
    // it.
    EXPECT_EQ(Notification::Token(), "tok-1");
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(harness.log().contains(LogLevel::Info, "TokenReceived = tok-1"));
    // Each data pair is followed by a comma and a space, the last one included, so the text ends
    // with them.
    EXPECT_TRUE(
        harness.log().contains(LogLevel::Info, "New message: id=m1, title=Hi, body=There\ndata: k=v, "));
    EXPECT_TRUE(harness.log().contains(LogLevel::Info, "Request IOS permission is completed"));
}
