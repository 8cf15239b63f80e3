/*
 * Checks how scripted Java static functions answer through an object handle: with text, with no
 * value, or with an AndroidBridgeError. Scripts are set on the bridge per class and function name,
 * then read back through callStaticString(). The tests also follow the handle's lifetime, since
 * the count of live objects has to return to zero after a release or a throw.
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
    // An empty optional is an answer in its own right. A function without a script, such as
    // GetNothing in the next test, throws instead.
    bridge.setStaticString(AndroidBridge::adsInformationClass, "GetInterstitialInformation", std::nullopt);

    auto object = bridge.createObject(AndroidBridge::adsInformationClass);
    EXPECT_EQ(object.callStaticString("GetAdsInformation"), std::optional<std::string>("0~~~A~~~1~~~{}"));
    EXPECT_EQ(object.callStaticString("GetInterstitialInformation"), std::nullopt);
    object.release();
    // A second release has no effect: the live count stays at 0 and only one call is recorded.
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
        { "missing class", "quelta.mediationinfo.Missing", "GetAdsInformation", "java.lang.ClassNotFoundException" },
        { "missing function", AndroidBridge::adsInformationClass, "GetNothing", "java.lang.NoSuchMethodError" },
        { "function throws", AndroidBridge::adsInformationClass, "GetAdsInformation",
            "java.lang.IllegalStateException" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        auto& bridge = Services::androidBridge();
        // Set for all three cases, but only the last one reaches it; the others fail on the class
        // or function name.
        bridge.setStaticFailure(AndroidBridge::adsInformationClass, "GetAdsInformation",
            AndroidBridgeError("java.lang.IllegalStateException", "not ready", "\tat AdsInformation.java:12"));
        try {
            // The handle releases the object however the call ends.
            auto object = bridge.createObject(c.className);
            (void)object.callStaticString(c.function);
            // FAIL() returns from the whole test, so a call that does not throw also ends the
            // remaining cases.
            FAIL() << "no error";
        } catch (AndroidBridgeError const& error) {
            EXPECT_EQ(error.javaClass(), c.javaClass);
            // rfind() from position 0 can only match at the start, so this is a prefix test.
            EXPECT_EQ(error.fullText().rfind(std::string(c.javaClass) + ": ", 0), 0u);
        }
        EXPECT_EQ(bridge.liveObjectCount(), 0);
    }
}

TEST(AndroidBridge, DefaultClassReportsOneAvailableEntryPerAdType)
{
    ServiceTestLoop loop;
    auto object = Services::androidBridge().createObject(AndroidBridge::adsInformationClass);
    // No script is set here, so both answers come from the bridge's defaults after the loop's
    // constructor has reset the services.
    for (char const* function : { "GetAdsInformation", "GetInterstitialInformation" }) {
        SCOPED_TRACE(function);
        auto text = object.callStaticString(function);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->rfind("0~~~SimulatedNetwork~~~1~~~{", 0), 0u);
    }
}
