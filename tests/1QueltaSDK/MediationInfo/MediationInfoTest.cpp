// Reading the Android plugin's mediation text into network records.
#include "1QueltaSDK/MediationInfo/MediationInfo.h"
#include "platform/services/Services.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using platform::LogLevel;
using QueltaSDK::MediationInfo;

namespace {

// Sets what the plugin's static GetAdsInformation hands back from now on. None and "" are
// different inputs: the first is no string at all, the second a string of length zero.
void plugin(std::optional<std::string> text)
{
    platform::Services::androidBridge().setStaticString(
        platform::AndroidBridge::adsInformationClass, "GetAdsInformation", std::move(text));
}

// Gives each record as "name;state;identifier". The call to value() throws when there are no
// records, so a case that expects {} passes only on a list that is present and empty, not on a
// missing one.
std::vector<std::string> texts(std::optional<std::vector<QueltaSDK::AdsInformation>> const& records)
{
    std::vector<std::string> out;
    for (auto const& record : records.value())
        out.push_back(record.ToString());
    return out;
}

// Has none of the plain identifier keys, so an identifier for such an entry can only come from the
// instances "a" and "b".
constexpr char const* controller
    = R"({"controllerConfig":{"instancesMap":{"rewardedVideo":[{"demandGroupName":"g","instances":["a","b"]}]}}})";

} // namespace

TEST(MediationInfo, ReadsEntriesAndChoosesTheirIdentifiers)
{
    support::EngineHarness harness;
    using Texts = std::vector<std::string>;
    struct Case {
        char const* name;
        std::string text;
        Texts expected;
    };
    // Entries are joined by $$$ and their four fields by ~~~. Three copies of this entry use up
    // the instances in turn: the first takes "a", the second "b", and the third finds none left
    // and falls back to "default".
    std::string const fallback = std::string("0~~~C~~~1~~~") + controller;
    // A state is true only when its text is a whole number equal to 1, with blanks around it and a
    // leading sign allowed: " 1" and "+1" give True, while "- 1", "+" and "1.0" give False without
    // losing the entry. Empty pieces between separators do not count as fields, so 0~~~~~~1~~~{}
    // has three and is skipped.
    Case const cases[] = {
        { "one entry", R"(0~~~A~~~1~~~{"placementId":"p"})", { "A;True;p" } },
        { "state not a number", R"(0~~~A~~~yes~~~{"zoneId":"z"})", { "A;False;z" } },
        { "no identifier at all", "0~~~A~~~1~~~{}", { "A;True;default" } },
        { "empty placementId stops the search", R"(0~~~A~~~1~~~{"placementId":"","PlacementId":"P"})",
            { "A;True;default" } },
        { "controller instances one per entry", fallback + "$$$" + fallback + "$$$" + fallback,
            { "C;True;a", "C;True;b", "C;True;default" } },
        { "only separators", "$$$~~~$$$", {} },
        { "an entry with too few fields is skipped", R"(0~~~~~~1~~~{}$$$1~~~B~~~0~~~{"unitId":"u"})",
            { "B;False;u" } },
        { "unreadable JSON is skipped", R"(0~~~A~~~1~~~{oops$$$1~~~B~~~1~~~{"adUnitId":"x"})",
            { "B;True;x" } },
        { "integers with blanks and a sign",
            std::string(R"( +0 ~~~A~~~ 1~~~{}$$$1~~~B~~~+1~~~{}$$$2~~~C~~~1)") + "\t~~~{}",
            { "A;True;default", "B;True;default", "C;True;default" } },
        { "a sign on its own or apart is no integer",
            R"(0~~~A~~~- 1~~~{}$$$1~~~B~~~+~~~{}$$$2~~~C~~~1.0~~~{})",
            { "A;False;default", "B;False;default", "C;False;default" } },
        { "numeric identifiers are their text",
            R"(0~~~A~~~1~~~{"placementId":123456}$$$1~~~B~~~1~~~{"zoneId":2.5})",
            { "A;True;123456", "B;True;2.5" } },
        { "numeric controller instances",
            R"(0~~~C~~~1~~~{"controllerConfig":{"instancesMap":{"rewardedVideo":[{"instances":[7,"b"]}]}}})",
            { "C;True;7" } },
        { "an identifier that is no text nor number", R"(0~~~A~~~1~~~{"placementId":[1]}$$$1~~~B~~~1~~~{})",
            { "B;True;default" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        plugin(c.text);
        EXPECT_EQ(texts(MediationInfo::GetAdsInformation()), c.expected);
    }
    // The log gathers the lines of the whole table, so this shows that at least one of the skipped
    // entries was reported, not which one.
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "GetAdsInformation: "));
    // Counted after the whole table, so the entries that failed to parse must not have kept a
    // bridge object alive either.
    EXPECT_EQ(platform::Services::androidBridge().liveObjectCount(), 0);
}

TEST(MediationInfo, NothingReportedGivesNone)
{
    support::EngineHarness harness;
    // Null and empty text both give none, unlike text made of separators, which gives an empty
    // list.
    for (std::optional<std::string> const& text :
        { std::optional<std::string> {}, std::optional<std::string> { "" } }) {
        plugin(text);
        EXPECT_FALSE(MediationInfo::GetAdsInformation());
        EXPECT_FALSE(MediationInfo::GetAvailableAdsInformation());
    }
    // A has an identifier but state 0, so it is passed over; B and C both qualify, and the earlier
    // one is taken.
    plugin(R"(0~~~A~~~0~~~{"placementId":"p"}$$$1~~~B~~~1~~~{"placementId":"q"}$$$2~~~C~~~1~~~{})");
    auto const available = MediationInfo::GetAvailableAdsInformation();
    ASSERT_TRUE(available);
    EXPECT_EQ(available->Name(), "B");
}

TEST(MediationInfo, PluginFailureIsLoggedAndTheObjectReleased)
{
    support::EngineHarness harness;
    auto& bridge = platform::Services::androidBridge();
    // The three parts of the error come back in the log as "type: message", then the stack on a
    // line of its own.
    bridge.setStaticFailure(platform::AndroidBridge::adsInformationClass, "GetInterstitialInformation",
        platform::AndroidBridgeError("java.lang.IllegalStateException", "not ready", "at Plugin.get"));
    EXPECT_FALSE(MediationInfo::GetInterstitialInformation());
    EXPECT_TRUE(harness.log().contains(
        LogLevel::Error, "MediationInfo: java.lang.IllegalStateException: not ready\nat Plugin.get"));
    EXPECT_EQ(bridge.liveObjectCount(), 0);

    // With the class gone the call fails before any method is reached, and that too must end in
    // none and a log line instead of an exception.
    bridge.removeClass(platform::AndroidBridge::adsInformationClass);
    EXPECT_FALSE(MediationInfo::GetAvailableAdsInformation());
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "MediationInfo: java.lang.ClassNotFoundException"));
}
