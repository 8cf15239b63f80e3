// Files: whole-file reads, atomic writes that survive a failure midway, folders and joins.
#include "platform/data/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TemporaryFolder {
public:
    // The path is made of the run's seed and the test's name, so it must be built inside a running
    // test; outside one, current_test_info() is null. A run that was cut short may have left the
    // same path behind, which is why it is removed before it is created.
    TemporaryFolder()
        : m_path(fs::temp_directory_path()
            / ("rhythm-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TemporaryFolder() { fs::remove_all(m_path); }
    // Only builds the path and creates nothing, so a test can also ask for names that do not
    // exist.
    std::string file(std::string_view name) const { return (m_path / name).string(); }
    // Counts direct entries and does not look into subfolders. The tests use it to notice
    // temporary files that a write has left next to its target.
    std::size_t entryCount() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_path), {}));
    }

private:
    fs::path m_path;
};

// Resets the failure hook even when an assertion ends the test early.
struct WriteFailure {
    // The hook belongs to Files as a whole, so it affects each write made while this object lives.
    // Keep its scope as small as the write that should fail.
    explicit WriteFailure(std::size_t afterBytes) { platform::Files::simulateWriteFailure(afterBytes); }
    ~WriteFailure() { platform::Files::simulateWriteFailure(std::nullopt); }
};

} // namespace

TEST(Files, WritesAndReadsTextAndBytesWhole)
{
    TemporaryFolder folder;
    // Parentheses, a plus sign and dots in the name must reach the file system unchanged.
    auto const path = folder.file("(Umbo.Audio+Data).qd");
    EXPECT_FALSE(platform::Files::exists(path));
    ASSERT_TRUE(platform::Files::writeAllText(path, "caf\xC3\xA9"));
    EXPECT_TRUE(platform::Files::exists(path));
    auto bytes = platform::Files::readAllBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(
        *bytes, (std::vector<std::uint8_t> { 'c', 'a', 'f', 0xC3, 0xA9 })); // UTF-8, no byte-order mark.

    // The zero bytes, the line feed (10) and the carriage return (13) would show a write that
    // stops at a zero or translates line ends.
    std::vector<std::uint8_t> const binary { 0, 255, 10, 13, 0 };
    ASSERT_TRUE(platform::Files::writeAllBytes(path, binary));
    EXPECT_EQ(*platform::Files::readAllBytes(path), binary);

    auto stream = platform::Files::openRead(path);
    ASSERT_TRUE(stream);
    EXPECT_EQ((*stream)->get(), 0);
    // 255 has to come back as a value; read through a signed char it would be -1 and look like the
    // end of the file.
    EXPECT_EQ((*stream)->get(), 255);

    ASSERT_TRUE(platform::Files::deleteFile(path));
    EXPECT_FALSE(platform::Files::exists(path));
    EXPECT_TRUE(platform::Files::deleteFile(path)); // Deleting a missing file is no error.
    EXPECT_FALSE(platform::Files::readAllText(path));
    EXPECT_FALSE(platform::Files::openRead(path));
    // After the deletion nothing may be left, neither the file nor a temporary one from the two
    // writes.
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST(Files, ReadingTextDropsAByteOrderMark)
{
    TemporaryFolder folder;
    auto const path = folder.file("bom.json");
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before they
    // are read back.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{}";
    EXPECT_EQ(*platform::Files::readAllText(path), "{}");
}

TEST(Files, AFailedWriteLeavesTheOldContentWhole)
{
    TemporaryFolder folder;
    auto const path = folder.file("ImportantMessage");
    ASSERT_TRUE(platform::Files::writeAllText(path, "old content"));
    // The new content is 25 bytes long, so all three points lie inside it: before the first byte,
    // early on, and past the 11 bytes of the old content. Writing in place would have damaged the
    // old text in each case.
    for (std::size_t after : { 0u, 3u, 20u }) {
        SCOPED_TRACE(after);
        WriteFailure failure(after);
        auto result = platform::Files::writeAllText(path, "a much longer new content");
        ASSERT_FALSE(result);
        // The error has to name the file the caller asked for, so that the log shows which write
        // failed.
        EXPECT_NE(result.error().message.find("ImportantMessage"), std::string::npos);
        EXPECT_EQ(*platform::Files::readAllText(path), "old content");
        EXPECT_EQ(folder.entryCount(), 1u); // No temporary file left behind.
    }
    // A write that ends before the failure point goes through.
    {
        // "short" has 5 bytes and never reaches the limit of 100, so the hook must not disturb it.
        WriteFailure failure(100);
        EXPECT_TRUE(platform::Files::writeAllText(path, "short"));
    }
    EXPECT_EQ(*platform::Files::readAllText(path), "short");
}

// Writing does not create missing folders; createDirectories has to be called first. Calling it
// again for a folder that already exists counts as success, so callers need not check beforehand.
TEST(Files, WritingFailsCleanlyWithoutItsFolder)
{
    TemporaryFolder folder;
    EXPECT_FALSE(platform::Files::writeAllText(folder.file("missing/file.txt"), "x"));
    EXPECT_FALSE(platform::Files::writeAllText(folder.file(""), "x")); // The folder itself.
    ASSERT_TRUE(platform::Files::createDirectories(folder.file("a/b/c")));
    EXPECT_TRUE(platform::Files::isDirectory(folder.file("a/b/c")));
    EXPECT_TRUE(platform::Files::createDirectories(folder.file("a/b/c")));
    EXPECT_TRUE(platform::Files::writeAllText(folder.file("a/b/c/file.txt"), "x"));
    EXPECT_FALSE(platform::Files::readAllText(folder.file("a"))); // A folder is not a file to read.
    EXPECT_FALSE(platform::Files::readAllBytes(folder.file("a")));
    EXPECT_FALSE(platform::Files::openRead(folder.file("a")));
}

// All separators at the seam shrink to one, so "/data//" and "//file" give "/data/file". An empty
// side adds no separator, which keeps "file" relative and "/data" without a trailing slash, and a
// left side of "/" still gives "/file".
TEST(Files, JoinsWithOneSeparator)
{
    struct Case {
        const char* left;
        const char* right;
        const char* joined;
    };
    Case const cases[] = {
        { "/data", "(Loader+Data).qd", "/data/(Loader+Data).qd" },
        { "/data/", "file", "/data/file" },
        { "/data", "/ImportantMessage", "/data/ImportantMessage" },
        { "/data//", "//file", "/data/file" },
        { "", "file", "file" },
        { "/data", "", "/data" },
        { "/", "file", "/file" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(platform::Files::join(c.left, c.right), c.joined);
    }
}
