/*
 * Runs the Android bridge through its object handles and checks the answers, the failures, how
 * long objects live and the record of calls. Answers and failures are scripted per class and
 * function, a handle from createObject asks for them, and liveObjectCount and calls show the
 * effects. Each run starts with a new ServiceTestLoop, whose reset of the services keeps scripts
 * and counts from leaking into the next.
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace platform;
using servicetest::ServiceTestLoop;

TEST(AndroidBridge, StaticFunctionsAnswerAsScripted)
{
    ServiceTestLoop loop;
    auto& bridge = Services::androidBridge();
    bridge.setStaticString(AndroidBridge::adsInformationClass, "GetAdsInformation", "0~~~A~~~1~~~{}");
    // An empty optional is an answer in its own right: the call returns nullopt and does not
    // throw.
    bridge.setStaticString(AndroidBridge::adsInformationClass, "GetInterstitialInformation", std::nullopt);

    auto object = bridge.createObject(AndroidBridge::adsInformationClass);
    EXPECT_EQ(object.callStaticString("GetAdsInformation"), std::optional<std::string>("0~~~A~~~1~~~{}"));
    EXPECT_EQ(object.callStaticString("GetInterstitialInformation"), std::nullopt);
    object.release();
    // A second release must do nothing: the live count stays at 0 and the record holds one
    // release, not two.
    object.release();
    EXPECT_EQ(bridge.liveObjectCount(), 0);
    EXPECT_EQ(bridge.calls().count("release"), 1);
}

TEST(AndroidBridge, FailuresThrowWithTheJavaSideText)
{
    struct Case {
        char const* name;
        char const* className;
        char const* function;
        char const* javaClass;
    };
    constexpr Case cases[] = {
        { "missing class", "quelta.mediationinfo.Missing", "GetAdsInformation",
            "java.lang.ClassNotFoundException" },
        { "missing function", AndroidBridge::adsInformationClass, "GetNothing",
            "java.lang.NoSuchMethodError" },
        { "function throws", AndroidBridge::adsInformationClass, "GetAdsInformation",
            "java.lang.IllegalStateException" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        auto& bridge = Services::androidBridge();
        // Scripted in every case, though only the third meets it: the first names another class,
        // the second another function.
        bridge.setStaticFailure(AndroidBridge::adsInformationClass, "GetAdsInformation",
            AndroidBridgeError(
                "java.lang.IllegalStateException", "not ready", "\tat AdsInformation.java:12"));
        try {
            // The handle releases the object however the call ends.
            auto object = bridge.createObject(c.className);
            (void)object.callStaticString(c.function);
            // FAIL returns from the test body, so one case that does not throw ends the whole
            // table.
            FAIL() << "no error";
        } catch (AndroidBridgeError const& error) {
            EXPECT_EQ(error.javaClass(), c.javaClass);
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // check.
            EXPECT_EQ(error.fullText().rfind(std::string(c.javaClass) + ": ", 0), 0u);
        }
        EXPECT_EQ(bridge.liveObjectCount(), 0);
    }
}

TEST(AndroidBridge, DefaultClassReportsOneAvailableEntryPerAdType)
{
    ServiceTestLoop loop;
    auto object = Services::androidBridge().createObject(AndroidBridge::adsInformationClass);
    for (char const* function : { "GetAdsInformation", "GetInterstitialInformation" }) {
        SCOPED_TRACE(function);
        auto text = object.callStaticString(function);
        // Stops here on nullopt, since the next line dereferences the optional.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->rfind("0~~~SimulatedNetwork~~~1~~~{", 0), 0u);
    }
}

TEST(AndroidBridge, KeepsOnlyTheLatestCallsButCountsThemAll)
{
    // Every ad show asks the bridge: over a long run the record must not grow without end.
    ServiceTestLoop loop;
    auto& bridge = Services::androidBridge();
    // Each round makes three calls, so the record overflows many times. The last round asks for a
    // different function, which makes the newest entries recognisable.
    int const shows = 3 * static_cast<int>(ServiceCalls::capacity);
    for (int i = 0; i < shows; ++i) {
        auto object = bridge.createObject(AndroidBridge::adsInformationClass);
        (void)object.callStaticString(i + 1 == shows ? "GetInterstitialInformation" : "GetAdsInformation");
    }
    auto const calls = bridge.calls().all();
    EXPECT_EQ(calls.size(), ServiceCalls::capacity);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (ServiceCall { "release", AndroidBridge::adsInformationClass }));
    // The handle's release at the end of the round comes last, so the function call is one entry
    // before it.
    EXPECT_EQ(calls[calls.size() - 2].detail,
        std::string(AndroidBridge::adsInformationClass) + ".GetInterstitialInformation");
    // The total is three times the capacity, so it cannot come from counting the kept entries.
    EXPECT_EQ(bridge.calls().count("createObject"), shows);
    EXPECT_EQ(bridge.calls().lastDetail("callStaticString"),
        std::string(AndroidBridge::adsInformationClass) + ".GetInterstitialInformation");
}
