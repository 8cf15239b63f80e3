// tests/Umbo/Core/Scripts/AssetLinkTest.cpp
#include "Umbo/Core/Scripts/AssetLink.h"

#include "Umbo/Audio/Scripts/AudioInfo.h"
#include "Umbo/Audio/Scripts/AudioSetting.h"
#include "platform/data/Json.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

// Reads audio entries from JSON and checks how their asset fields resolve. A clip path goes
// through the provider registered with the harness's resources, while an output name yields an
// object carrying that name. An unknown path still counts as a successful read, but a value of the
// wrong JSON type makes the read fail.
TEST(AssetLink, ResourcePathsLoadAndUnknownOnesLeaveTheEntryEmpty)
{
    support::EngineHarness harness;
    auto hit = platform::AudioClip::silence("Hit", 1);
    harness.engine().resources().registerProvider<platform::AudioClip>(
        [hit](std::string const& path) { return path == "Audio/Hit" ? hit : nullptr; });

    Umbo::AudioInfo found;
    ASSERT_TRUE(platform::Json::read(R"({"key":"A","clip":"Audio/Hit"})", found));
    EXPECT_EQ(found.clip, hit);
    // Writing emits the clip's own name, "Hit", and not the path it was loaded from.
    EXPECT_EQ(platform::Json::write(found), R"({"key":"A","clip":"Hit"})");

    Umbo::AudioInfo missing;
    ASSERT_TRUE(platform::Json::read(R"({"key":"B","clip":"Audio/Gone"})", missing));
    EXPECT_EQ(missing.key, "B");
    // The other fields survive a failed lookup; only the clip stays null, and the log names the
    // path.
    EXPECT_EQ(missing.clip, nullptr);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "no resource at \"Audio/Gone\""));

    Umbo::AudioInfo wrongKind;
    EXPECT_FALSE(platform::Json::read(R"({"clip":5})", wrongKind));
    Umbo::AudioSetting setting;
    ASSERT_TRUE(platform::Json::read(R"({"output":"Music","volume":0.5})", setting));
    ASSERT_NE(setting.output, nullptr);
    EXPECT_EQ(setting.output->name(), "Music");
    EXPECT_FALSE(platform::Json::read(R"({"output":[1]})", setting));
}
