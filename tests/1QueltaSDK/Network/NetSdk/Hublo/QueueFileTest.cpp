// The queue file of important messages while offline: damaged files kept aside, and what is no
// file at all.
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLevelLog.h"
#include "platform/data/Files.h"
#include "tests/1QueltaSDK/SdkHarness.h"
#include "tests/support/StoredFileFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>

using platform::LogLevel;

// The queue file is read at the first important message of a launch, so each pass puts the damage
// in place, relaunches and then sends.
TEST(QueueFile, EachDamagedFileIsKeptAside)
{
    sdktest::SdkHarness sdk;
    auto const file = Hublo::NetManager::QueueFilePath();
    for (auto const* damage : { "damaged at the first launch", "damaged at the second launch" }) {
        SCOPED_TRACE(damage);
        ASSERT_TRUE(platform::Files::writeAllText(file, damage));
        sdk.relaunch();
        Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
        // One message and not two in the second pass as well: the damage has overwritten the file
        // that held the message of the first pass.
        EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 1u);
        EXPECT_TRUE(sdk.log().contains(LogLevel::Error, "kept as " + file + ".damaged"));
    }
    // The latest damaged file has the plain name and the older one has moved on to ".damaged.1",
    // so neither replaces the other.
    EXPECT_EQ(*platform::Files::readAllText(file + ".damaged"), "damaged at the second launch");
    EXPECT_EQ(*platform::Files::readAllText(file + ".damaged.1"), "damaged at the first launch");
}

// Whatever occupies the path is neither read, replaced nor moved aside; the session works from
// memory and reports why.
TEST(QueueFile, WhatIsNoRegularFileIsLeftAlone)
{
    // A FIFO would hold the first important message (and the frame) until a writer came.
    struct Case {
        const char* name;
        std::function<void(std::string const&)> make;
        std::function<bool(std::string const&)> untouched;
    };
    // The folder has a child so that the check notices when it was emptied or replaced, not merely
    // whether something still exists at the path.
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
        // Has to come before the first important message, since that is when the path is looked
        // at.
        c.make(file);
        Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
        // A second message makes sure that later saves leave the path alone too, not just the
        // first attempt.
        Hublo::CSLevelLog(2, "finish", 0, "pass", "").Send(true);
        EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 2u); // Kept in memory.
        EXPECT_TRUE(sdk.log().contains(LogLevel::Error, file + " is not a regular file"));
        EXPECT_TRUE(c.untouched(file));
        EXPECT_FALSE(platform::Files::exists(file + ".damaged"));
    }
}

namespace {

// A file that cannot be read gives an empty list. For a link loop both readings are therefore
// empty and equal, and the is_symlink check is what proves that the link survived.
std::vector<std::uint8_t> bytesOf(std::string const& path)
{
    auto bytes = platform::Files::readAllBytes(path);
    return bytes ? *bytes : std::vector<std::uint8_t> {};
}

} // namespace

TEST(QueueFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    // It may hold messages of an earlier launch that read well at the next one: the session
    // keeps its queue in memory and leaves the file as it is.
    for (auto const& c : support::unreadableCases()) {
        SCOPED_TRACE(c.name);
        sdktest::SdkHarness sdk;
        auto const file = Hublo::NetManager::QueueFilePath();
        // Two ways to be unreadable: a sound file whose reading is made to fail later, or a path
        // that is a loop of links and cannot be opened at all.
        if (c.fault) {
            // A queue of one message from an earlier launch.
            Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
            sdk.relaunch();
        } else {
            support::makeLinkLoop(file);
        }
        // Taken before the fault is in place, while the real contents can still be read.
        auto const before = bytesOf(file);
        auto fault = support::injectFault(c, file);
        Hublo::CSLevelLog(2, "start", 0, "pass", "").Send(true);
        Hublo::CSLevelLog(3, "finish", 0, "pass", "").Send(true);
        EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 2u); // Kept in memory.
        EXPECT_TRUE(sdk.log().contains(
            LogLevel::Error, "QueltaSDK: the queue file cannot be read and is left untouched: "));
        EXPECT_TRUE(sdk.log().contains(LogLevel::Error, file + ": " + std::strerror(c.error)));
        // With the fault lifted the file could be read and written again, yet message 4 must not
        // reach it: a session that once failed to read the file stays away from it to its end.
        fault.reset();
        Hublo::CSLevelLog(4, "finish", 0, "pass", "").Send(true);
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_EQ(std::filesystem::is_symlink(file), !c.fault);
        EXPECT_FALSE(platform::Files::exists(file + ".damaged"));
        // The next launch reads it again.
        if (c.fault) {
            sdk.relaunch();
            Hublo::CSLevelLog(5, "finish", 0, "pass", "").Send(true);
            // Message 1 from the file and message 5. Messages 2 to 4 lived only in the memory of
            // the session that has ended.
            EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 2u);
        }
    }
}

TEST(QueueFile, AnOversizedFileIsSetAsideUnread)
{
    sdktest::SdkHarness sdk;
    auto const file = Hublo::NetManager::QueueFilePath();
    auto const size = support::hugeFileBytes;
    // A sparse file reports its full size while taking up hardly any disk space.
    support::makeSparseFile(file, size);
    Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
    EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 1u);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Error, "QueltaSDK: the queue file is too large to read"));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Error, "set aside as " + file + ".damaged"));
    // The full size shows that the file was set aside whole, not cut down to the limit.
    EXPECT_EQ(std::filesystem::file_size(file + ".damaged"), size);
    // The fresh file holds the new queue.
    EXPECT_LT(std::filesystem::file_size(file), Hublo::NetManager::maxQueueFileBytes);
    sdk.relaunch();
    Hublo::CSLevelLog(2, "start", 0, "pass", "").Send(true);
    // Message 1 comes back from the fresh file and joins message 2, so setting the large file
    // aside did not stop later saves.
    EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 2u);
}

TEST(QueueFile, ADamagedFileWithoutRoomForItsCopyStays)
{
    sdktest::SdkHarness sdk;
    auto const file = Hublo::NetManager::QueueFilePath();
    ASSERT_TRUE(platform::Files::writeAllText(file, "damaged"));
    // A folder that is not empty holds the copy's name, and a file cannot be renamed over it.
    std::filesystem::create_directories(file + ".damaged/in the way");
    Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
    Hublo::CSLevelLog(2, "start", 0, "pass", "").Send(true);
    EXPECT_EQ(Hublo::NetManager::Instance().QueuedCount(), 2u);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Error, "could not keep a copy"));
    // Without a copy the damaged file must not be overwritten, so both messages stay in memory
    // only.
    EXPECT_EQ(*platform::Files::readAllText(file), "damaged");
}
