// The preference store seen through the engine: persisted by itself, across launches, atomically.
#include "platform/core/Preferences.h"
#include "platform/data/Files.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/StoredFileFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

using platform::Preferences;

TEST(Preferences, SurviveARestartWithoutAnyoneSaving)
{
    support::EngineHarness harness;
    Preferences::setInt("CHAR_ID", 3);
    Preferences::setString("qsdk_key_device_id", "abc");
    // No pause comes before this, so the values can reach the next session only through the save
    // made while the old one is torn down.
    harness.restart();
    EXPECT_EQ(Preferences::getInt("CHAR_ID"), 3);
    EXPECT_EQ(Preferences::getString("qsdk_key_device_id"), "abc");
    EXPECT_TRUE(Preferences::hasKey("CHAR_ID"));
    EXPECT_FALSE(Preferences::hasKey("NOTE_ID"));
    EXPECT_EQ(Preferences::getInt("NOTE_ID", 7), 7);
}

TEST(Preferences, CrossTypeReadsGiveTheEmptyValue)
{
    support::EngineHarness harness;
    Preferences::setInt("number", 5);
    Preferences::setString("text", "hello");
    // A key held with another type is not an absent key: the caller's fallback is ignored and the
    // result is the empty string, or 0 for the number below.
    EXPECT_EQ(Preferences::getString("number", "fallback"), "");
    EXPECT_EQ(Preferences::getInt("text", 9), 0);
}

TEST(Preferences, ArePersistedAtPause)
{
    support::EngineHarness harness;
    Preferences::setInt("EFFECT_ID", 2);
    harness.pause(true);
    // The file is read directly, because a getInt in the same session would not show whether
    // anything had reached the disk.
    auto text = platform::Files::readAllText((harness.dataFolder() / "preferences.json").string());
    ASSERT_TRUE(text.ok());
    EXPECT_NE(text.value().find("\"EFFECT_ID\":2"), std::string::npos);
}

TEST(Preferences, InterruptedWriteKeepsThePreviousContent)
{
    support::EngineHarness harness;
    Preferences::setInt("CHAR_ID", 1);
    harness.pause(true);

    Preferences::setInt("CHAR_ID", 2);
    // The write breaks off after 3 bytes, well inside the JSON, so a store that wrote straight
    // over its file would leave a fragment.
    platform::Files::simulateWriteFailure(3);
    harness.pause(true);
    // The hook stays set until it is reset. Left on, it would also break the save that the restart
    // below depends on.
    platform::Files::simulateWriteFailure(std::nullopt);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "The preferences could not be saved"));

    auto text = platform::Files::readAllText((harness.dataFolder() / "preferences.json").string());
    ASSERT_TRUE(text.ok());
    EXPECT_NE(text.value().find("\"CHAR_ID\":1"), std::string::npos) << "the old file is whole";

    // The store stayed dirty, so the teardown's save writes the newer value.
    harness.restart();
    EXPECT_EQ(Preferences::getInt("CHAR_ID"), 2);
}

TEST(Preferences, AFileThatCannotBeReadOutlivesPauseAndQuit)
{
    support::EngineHarness harness;
    auto const file = (harness.dataFolder() / "preferences.json").string();
    ASSERT_TRUE(platform::Files::writeAllText(file, R"({"CHAR_ID":3})"));
    {
        // The fault ends with this block, before the second restart. What holds back the save at
        // that quit is therefore the store's own memory of the failed read, and the last session
        // can read the file again.
        platform::Files::InjectedFault const fault(file, platform::Files::InjectedFault::Step::Read, EIO);
        harness.restart();
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "The preferences could not be read"));
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, file + ": " + std::strerror(EIO)));
        EXPECT_EQ(Preferences::getInt("CHAR_ID"), 0);
        // This gives the pause something to save. Were it written, the 3 on disk would be lost to
        // a session that never saw it.
        Preferences::setInt("CHAR_ID", 5);
        harness.pause(true);
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "The preferences could not be saved"));
    }
    // The quit of the session that could not read the file saves nothing either.
    harness.restart();
    EXPECT_EQ(Preferences::getInt("CHAR_ID"), 3);
}

TEST(Preferences, AnOversizedFileCostsNothingToStartWith)
{
    support::EngineHarness harness;
    auto const file = (harness.dataFolder() / "preferences.json").string();
    support::makeSparseFile(file, support::hugeFileBytes);
    harness.restart();
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "set aside as " + file + ".damaged"));
    // The full size shows that the file was moved whole, not cut short or replaced by an empty
    // one.
    EXPECT_EQ(std::filesystem::file_size(file + ".damaged"), support::hugeFileBytes);
    // Unlike after a failed read, the store may save again here: the old content is kept under the
    // other name, so a new file overwrites nothing.
    Preferences::setInt("CHAR_ID", 4);
    harness.restart();
    EXPECT_EQ(Preferences::getInt("CHAR_ID"), 4);
}
