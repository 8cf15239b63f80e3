// The queue file of important messages while offline: damaged files kept aside, and what is no
// file at all.
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLevelLog.h"
#include "platform/data/Files.h"
#include "tests/1QueltaSDK/SdkHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

using platform::LogLevel;

TEST(QueueFile, EachDamagedFileIsKeptAside)
{
    sdktest::SdkHarness sdk;
    auto const file = Hublo::NetManager::QueueFilePath();
    for (auto const* damage : { "damaged at the first launch", "damaged at the second launch" }) {
        SCOPED_TRACE(damage);
        ASSERT_TRUE(platform::Files::writeAllText(file, damage));
        sdk.relaunch();
        Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
        EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 1u);
        EXPECT_TRUE(sdk.log().contains(LogLevel::Error, "kept as " + file + ".damaged"));
    }
    EXPECT_EQ(*platform::Files::readAllText(file + ".damaged"), "damaged at the second launch");
    EXPECT_EQ(*platform::Files::readAllText(file + ".damaged.1"), "damaged at the first launch");
}

TEST(QueueFile, WhatIsNoRegularFileIsLeftAlone)
{
    // A FIFO would hold the first important message (and the frame) until a writer came.
    struct Case {
        const char* name;
        std::function<void(std::string const&)> make;
        std::function<bool(std::string const&)> untouched;
    };
    Case const cases[] = {
        { "a FIFO", [](auto const& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            [](auto const& path) { return std::filesystem::is_fifo(path); } },
        { "a folder", [](auto const& path) { std::filesystem::create_directories(path + "/kept"); },
            [](auto const& path) { return std::filesystem::exists(path + "/kept"); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        sdktest::SdkHarness sdk;
        auto const file = Hublo::NetManager::QueueFilePath();
        c.make(file);
        Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
        Hublo::CSLevelLog(2, "finish", 0, "pass", "").Send(true);
        EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 2u); // Kept in memory.
        EXPECT_TRUE(sdk.log().contains(LogLevel::Error, file + " is not a regular file"));
        EXPECT_TRUE(c.untouched(file));
        EXPECT_FALSE(platform::Files::exists(file + ".damaged"));
    }
}
