/*
 * Checks what the device service reports from its editable profile, and how language names and
 * locale strings map to SystemLanguage. A profile change shows in the next query, while the
 * advertising identifier comes through a callback in a later frame. The language functions stand
 * alone and need no loop.
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using servicetest::ServiceTestLoop;

TEST(DeviceInfo, OnlyTheIPhonePlayerIsIos)
{
    ServiceTestLoop loop;
    auto& device = Services::deviceInfo();
    EXPECT_EQ(device.platformName(), "android");
    // Desktop has no platform name of its own: it reports android, like the default profile.
    device.profile().player = PlayerPlatform::Desktop;
    EXPECT_EQ(device.platformName(), "android");
    device.profile().player = PlayerPlatform::IPhonePlayer;
    EXPECT_EQ(device.platformName(), "ios");
}

TEST(DeviceInfo, AdvertisingIdentifierAnswersLaterOrIsRefused)
{
    ServiceTestLoop loop;
    auto& device = Services::deviceInfo();
    device.profile().advertising.identifier = "id-1";
    // Neither switched-off tracking nor an error holds the answer back: the callback gets all
    // three values, joined below as "id-1 untracked limited".
    device.profile().advertising.trackingEnabled = false;
    device.profile().advertising.error = "limited";
    int answers = 0;
    std::string answer;
    auto callback = [&](std::string id, bool tracking, std::string error) {
        ++answers;
        answer = id + (tracking ? " tracked " : " untracked ") + error;
    };
    EXPECT_TRUE(device.requestAdvertisingIdentifier(callback));
    EXPECT_EQ(answers, 0);
    loop.seconds(0.2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, "id-1 untracked limited");

    // An unsupported request returns false and never calls back, yet it is still recorded: the
    // call count reaches 2 while answers stays at 1.
    device.profile().advertising.supported = false;
    EXPECT_FALSE(device.requestAdvertisingIdentifier(callback));
    loop.seconds(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(device.calls().count("requestAdvertisingIdentifier"), 2);
}

TEST(SystemLanguage, NamesAndLocalesMapToTheList)
{
    EXPECT_EQ(systemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(systemLanguageName(SystemLanguage::Unknown), "Unknown");
    EXPECT_EQ(systemLanguageFromName("ChineseTraditional"), SystemLanguage::ChineseTraditional);
    // Name lookup minds upper and lower case, and a miss gives no value rather than
    // SystemLanguage::Unknown.
    EXPECT_EQ(systemLanguageFromName("english"), std::nullopt);

    struct Case {
        char const* locale;
        SystemLanguage language;
    };
    // Both "-" and "_" separate the parts, and endings such as ".UTF-8" or "@latin" do not change
    // the result. For Chinese the second part decides: "zh" alone gives Chinese, CN gives
    // ChineseSimplified and Hant gives ChineseTraditional. Locales that match nothing, the empty
    // one included, give Unknown.
    constexpr Case cases[] = {
        { "en_US.UTF-8", SystemLanguage::English },
        { "pt-BR", SystemLanguage::Portuguese },
        { "zh", SystemLanguage::Chinese },
        { "zh_CN.UTF-8", SystemLanguage::ChineseSimplified },
        { "zh-Hant-TW", SystemLanguage::ChineseTraditional },
        { "sr_RS@latin", SystemLanguage::SerboCroatian },
        { "iw_IL", SystemLanguage::Hebrew },
        { "C", SystemLanguage::Unknown },
        { "", SystemLanguage::Unknown },
        { "xx_YY", SystemLanguage::Unknown },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(systemLanguageFromLocale(c.locale), c.language);
    }
}
