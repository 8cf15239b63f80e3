// Files: whole-file reads, atomic writes that survive a failure midway, folders and joins.
#include "platform/data/Files.h"
#include "tests/support/StoredFileFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TemporaryFolder {
public:
    // Must be constructed inside a running test, since current_test_info() is null outside one.
    // The test's name in the path keeps the folders of different tests apart.
    TemporaryFolder()
        : m_path(fs::temp_directory_path()
            / ("rhythm-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // A run that was killed never reached the destructor. Clearing its remains first lets
        // entryCount start from zero.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TemporaryFolder() { fs::remove_all(m_path); }
    // An empty name gives the folder's own path with a separator at the end, which one test uses
    // as a target that cannot be written.
    std::string file(std::string_view name) const { return (m_path / name).string(); }
    // Counts direct entries of whatever kind, without descending into folders, so a forgotten
    // temporary file shows up as one too many.
    std::size_t entryCount() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_path), {}));
    }

private:
    fs::path m_path;
};

// Resets the failure hook even when an assertion ends the test early.
struct WriteFailure {
    // The hook is shared by the whole process, and the destructor switches it off instead of
    // restoring an earlier value. Two of these must not be nested.
    explicit WriteFailure(std::size_t afterBytes) { platform::Files::simulateWriteFailure(afterBytes); }
    ~WriteFailure() { platform::Files::simulateWriteFailure(std::nullopt); }
};

} // namespace

TEST(Files, WritesAndReadsTextAndBytesWhole)
{
    TemporaryFolder folder;
    auto const path = folder.file("(Umbo.Audio+Data).qd");
    EXPECT_FALSE(platform::Files::exists(path));
    ASSERT_TRUE(platform::Files::writeAllText(path, "caf\xC3\xA9"));
    EXPECT_TRUE(platform::Files::exists(path));
    auto bytes = platform::Files::readAllBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(
        *bytes, (std::vector<std::uint8_t> { 'c', 'a', 'f', 0xC3, 0xA9 })); // UTF-8, no byte-order mark.

    // Zero, line feed and carriage return are the bytes that string handling or a text mode would
    // cut off or translate.
    std::vector<std::uint8_t> const binary { 0, 255, 10, 13, 0 };
    ASSERT_TRUE(platform::Files::writeAllBytes(path, binary));
    EXPECT_EQ(*platform::Files::readAllBytes(path), binary);

    auto stream = platform::Files::openRead(path);
    ASSERT_TRUE(stream);
    // get() returns an int, so the byte 255 below stays distinct from the end of the stream, which
    // is negative.
    EXPECT_EQ((*stream)->get(), 0);
    EXPECT_EQ((*stream)->get(), 255);

    ASSERT_TRUE(platform::Files::deleteFile(path));
    EXPECT_FALSE(platform::Files::exists(path));
    EXPECT_TRUE(platform::Files::deleteFile(path)); // Deleting a missing file is no error.
    EXPECT_FALSE(platform::Files::readAllText(path));
    EXPECT_FALSE(platform::Files::openRead(path));
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST(Files, ReadingTextDropsAByteOrderMark)
{
    TemporaryFolder folder;
    auto const path = folder.file("bom.json");
    // Written with a plain stream so that the three bytes of the mark are certain to be in the
    // file, whatever writeAllText does.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{}";
    EXPECT_EQ(*platform::Files::readAllText(path), "{}");
}

TEST(Files, AFailedWriteLeavesTheOldContentWhole)
{
    TemporaryFolder folder;
    auto const path = folder.file("ImportantMessage");
    ASSERT_TRUE(platform::Files::writeAllText(path, "old content"));
    // The new content has 25 bytes: the write fails before the first, near the start, and at 20,
    // which is already past the 11 bytes of the old content.
    for (std::size_t after : { 0u, 3u, 20u }) {
        SCOPED_TRACE(after);
        WriteFailure failure(after);
        auto result = platform::Files::writeAllText(path, "a much longer new content");
        ASSERT_FALSE(result);
        // The message has to name the file, or a log line about the failure could not be traced to
        // it.
        EXPECT_NE(result.error().message.find("ImportantMessage"), std::string::npos);
        EXPECT_EQ(*platform::Files::readAllText(path), "old content");
        EXPECT_EQ(folder.entryCount(), 1u); // No temporary file left behind.
    }
    // A write that ends before the failure point goes through.
    {
        WriteFailure failure(100);
        EXPECT_TRUE(platform::Files::writeAllText(path, "short"));
    }
    EXPECT_EQ(*platform::Files::readAllText(path), "short");
}

TEST(Files, WritingFailsCleanlyWithoutItsFolder)
{
    TemporaryFolder folder;
    // Writing does not create the folders on the way; the caller has to call createDirectories
    // first, as done below.
    EXPECT_FALSE(platform::Files::writeAllText(folder.file("missing/file.txt"), "x"));
    EXPECT_FALSE(platform::Files::writeAllText(folder.file(""), "x")); // The folder itself.
    ASSERT_TRUE(platform::Files::createDirectories(folder.file("a/b/c")));
    EXPECT_TRUE(platform::Files::isDirectory(folder.file("a/b/c")));
    // Creating folders that already exist counts as success, so callers need not check beforehand.
    EXPECT_TRUE(platform::Files::createDirectories(folder.file("a/b/c")));
    EXPECT_TRUE(platform::Files::writeAllText(folder.file("a/b/c/file.txt"), "x"));
    EXPECT_FALSE(platform::Files::readAllText(folder.file("a"))); // A folder is not a file to read.
    EXPECT_FALSE(platform::Files::readAllBytes(folder.file("a")));
    EXPECT_FALSE(platform::Files::openRead(folder.file("a")));
}

TEST(Files, JoinsWithOneSeparator)
{
    struct Case {
        const char* left;
        const char* right;
        const char* joined;
    };
    // Separators on both sides of the seam collapse into one, however many there are. An empty
    // side adds none, so an empty left part does not turn a relative name into an absolute one,
    // and the root alone keeps its single slash.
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

TEST(Files, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    // Opening a FIFO for reading would wait for a writer that never comes.
    TemporaryFolder folder;
    auto const fifo = folder.file("preferences.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto const dir = folder.file("(Umbo.Audio+Data).qd");
    ASSERT_TRUE(platform::Files::createDirectories(dir));
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    Case const cases[] = {
        { "a FIFO", fifo, "not a regular file" },
        { "a folder", dir, "it is a folder" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(platform::Files::isRegularFile(c.path));
        // Turns results of different value types into one text. A call that wrongly succeeds gives
        // "succeeded", which holds neither the path nor the reason, so both checks below fail for
        // it.
        auto const failureOf
            = [](auto const& result) { return result ? "succeeded" : result.error().message; };
        // The list is built before the loop body runs, so all four calls are made on the path even
        // if the first of them is already wrong. A call that waited on the FIFO would hang the
        // test here.
        for (auto const& failure : { failureOf(platform::Files::readAllText(c.path)),
                 failureOf(platform::Files::readAllBytes(c.path)),
                 failureOf(platform::Files::openRead(c.path)),
                 failureOf(platform::Files::writeAllText(c.path, "{}")) }) {
            EXPECT_NE(failure.find(c.path), std::string::npos) << failure;
            EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo)); // Not replaced by the refused write.
}

namespace {

// A pid that no process holds: a child that has ended and been reaped.
pid_t deadPid()
{
    // The child leaves through _exit so that it runs none of the parent's exit handlers and
    // flushes none of its buffers. The wait is needed because an ended child keeps its pid until
    // it is reaped.
    pid_t const child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(Files, AWriteSweepsTheTemporaryFilesOfDeadWriters)
{
    TemporaryFolder folder;
    std::string const dead = std::to_string(deadPid());
    std::string const self = std::to_string(::getpid());
    // The parent started this process and is expected to be still running, which gives a pid that
    // is in use but is not our own.
    std::string const live = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool swept;
    };
    // A name is swept if it is the written file's name, ".tmp-", a pid and exactly two more
    // numbers, and the pid is dead or our own. The later rows each break one part: a sign before
    // the pid, one number too few or too many, a pid of zero, and one too large for a 32-bit
    // pid_t.
    Case const cases[] = {
        { "ImportantMessage.tmp-" + dead + "-0-123", true },
        { "ImportantMessage.tmp-" + self + "-7-4", true }, // An earlier process of this pid.
        { "ImportantMessage.tmp-" + live + "-0-123", false }, // A live writer's.
        { "Other.tmp-" + dead + "-0-123", false }, // Another file's.
        { "ImportantMessage.damaged.tmp-" + dead + "-0-1", false },
        { "ImportantMessage.tmp-" + dead + "-0", false }, // Not our name.
        { "ImportantMessage.tmp-+" + dead + "-0-1", false },
        { "ImportantMessage.tmp-" + dead + "-0-1-2", false },
        { "ImportantMessage.tmp-0-0-1", false },
        { "ImportantMessage.tmp-99999999999-0-1", false },
    };
    for (auto const& c : cases)
        std::ofstream(folder.file(c.name)) << "left by a kill";

    // This write sets off the sweep, and its file name decides which leftovers are looked at.
    // Those of "Other" stay although their writer is dead as well.
    ASSERT_TRUE(platform::Files::writeAllText(folder.file("ImportantMessage"), "queue"));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder.file(c.name)), !c.swept);
    }
    EXPECT_EQ(*platform::Files::readAllText(folder.file("ImportantMessage")), "queue");
}

TEST(Files, KeepsTheLastFiveDamagedCopiesNewestFirst)
{
    TemporaryFolder folder;
    auto const path = folder.file("preferences.json");
    ASSERT_TRUE(platform::Files::writeAllText(path, "damaged"));
    auto const bytes
        = [](std::string const& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    // Seven copies go through five places, so copies 1 and 2 drop out. The newest is at ".damaged"
    // each time, which is why the returned path does not change.
    for (int copy = 1; copy <= 7; ++copy) {
        auto kept = platform::Files::keepDamagedCopy(path, bytes("copy " + std::to_string(copy)));
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, path + ".damaged");
    }
    // The same bytes again are kept once.
    ASSERT_TRUE(platform::Files::keepDamagedCopy(path, bytes("copy 7")));
    // A copy that cannot be written costs no earlier one.
    {
        // "copy 8" has 6 bytes, so the write fails partway. The checks below still find copy 7 in
        // front, which means the new copy must be written before the older ones are moved along.
        WriteFailure failure(2);
        EXPECT_FALSE(platform::Files::keepDamagedCopy(path, bytes("copy 8")));
    }

    EXPECT_EQ(*platform::Files::readAllText(path + ".damaged"), "copy 7");
    // Age 1 holds copy 6 and age 4 holds copy 3; the number in the name grows with age.
    for (int age = 1; age < platform::Files::damagedCopiesKept; ++age)
        EXPECT_EQ(*platform::Files::readAllText(path + ".damaged." + std::to_string(age)),
            "copy " + std::to_string(7 - age));
    EXPECT_EQ(*platform::Files::readAllText(path), "damaged"); // Left as it was.
    // The file itself and its five copies. A sixth copy or a leftover temporary file would raise
    // the count.
    EXPECT_EQ(folder.entryCount(), 1u + platform::Files::damagedCopiesKept);
}

namespace {

using Fault = platform::Files::InjectedFault;
using State = platform::Files::Stored::State;

// As text, a mismatch is printed readably instead of as a list of numbers.
std::string bytesText(std::vector<std::uint8_t> const& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(Files, OnlyAnAbsentFileReadsAsMissing)
{
    // A file that is there but cannot be read is no missing file, whatever stands in the way.
    TemporaryFolder folder;
    auto const path = folder.file("preferences.json");
    constexpr std::size_t bound = 16;
    struct Case {
        const char* name;
        // Returns void because the ASSERT macros leave their function with a bare return. A
        // failure in here ends the preparation, not the test.
        std::function<void()> make;
        std::optional<Fault::Step> fault;
        int error;
        State state;
        std::string reason; // In the problem, with the path.
    };
    // Missing covers both an absent name and a path that leads through something that is no
    // folder. The other failures to look, open or read are Unreadable, which tells a caller that
    // there may be content worth keeping. The bound itself is still allowed: 16 bytes are read, 17
    // are too large.
    Case const cases[] = {
        { "no file", [] {}, std::nullopt, 0, State::Missing, "No such file" },
        { "no folder on the way", [&] { ASSERT_TRUE(platform::Files::writeAllText(path, "x")); },
            std::nullopt, 0, State::Missing, "Not a directory" },
        { "a loop of links", [&] { support::makeLinkLoop(path); }, std::nullopt, 0, State::Unreadable,
            std::strerror(ELOOP) },
        { "a failing status", [&] { ASSERT_TRUE(platform::Files::writeAllText(path, "{}")); },
            Fault::Step::Status, EIO, State::Unreadable, std::strerror(EIO) },
        { "a failing opening", [&] { ASSERT_TRUE(platform::Files::writeAllText(path, "{}")); },
            Fault::Step::Open, EACCES, State::Unreadable, std::strerror(EACCES) },
        { "a failing read", [&] { ASSERT_TRUE(platform::Files::writeAllText(path, "{}")); },
            Fault::Step::Read, EIO, State::Unreadable, std::strerror(EIO) },
        { "a folder", [&] { ASSERT_TRUE(platform::Files::createDirectories(path)); }, std::nullopt, 0,
            State::Unreadable, "it is a folder" },
        { "a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, std::nullopt, 0, State::Unreadable,
            "not a regular file" },
        { "a file at the bound",
            [&] { ASSERT_TRUE(platform::Files::writeAllText(path, std::string(bound, 'a'))); }, std::nullopt,
            0, State::Read, "" },
        { "a file over the bound", [&] { support::makeSparseFile(path, bound + 1); }, std::nullopt, 0,
            State::TooLarge, "17 bytes, more than the 16" },
        { "a very large file", [&] { support::makeSparseFile(path, support::hugeFileBytes); }, std::nullopt,
            0, State::TooLarge, "209715200 bytes" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes whatever kind of entry the previous case left. A link is removed as a link and
        // not followed, so the loop goes away too.
        fs::remove_all(path);
        c.make();
        // "no folder on the way" reads below the file it made.
        auto const target = std::string(c.name) == "no folder on the way" ? path + "/inside" : path;
        // Set after make has run, so the preparing writes do not meet the fault. The optional
        // keeps it alive through the read and drops it at the end of each round, also when the
        // round ends with continue.
        std::optional<Fault> fault;
        if (c.fault)
            fault.emplace(target, *c.fault, c.error);
        auto const stored = platform::Files::readStored(target, bound);
        EXPECT_EQ(stored.state, c.state);
        if (c.state == State::Read) {
            EXPECT_EQ(bytesText(stored.bytes), std::string(bound, 'a'));
            continue;
        }
        // A refused read hands over no bytes, not even a part, so a caller cannot mistake a
        // fragment for the content.
        EXPECT_TRUE(stored.bytes.empty());
        EXPECT_NE(stored.problem.find(target), std::string::npos) << stored.problem;
        EXPECT_NE(stored.problem.find(c.reason), std::string::npos) << stored.problem;
    }
}

TEST(Files, NothingIsWrittenOverAPathThatCannotBeLookedAt)
{
    TemporaryFolder folder;
    auto const loop = folder.file("ImportantMessage");
    // The target is the link's own name, relative to its folder, so following it comes back to
    // itself until the system gives up with ELOOP.
    fs::create_symlink("ImportantMessage", loop);
    auto const written = platform::Files::writeAllBytes(loop, std::vector<std::uint8_t> { 1 });
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find(std::strerror(ELOOP)), std::string::npos)
        << written.error().message;
    // read_symlink looks at the link without following it. An atomic write that renamed its new
    // file into place would have replaced the link.
    EXPECT_EQ(fs::read_symlink(loop), "ImportantMessage");

    auto const file = folder.file("preferences.json");
    ASSERT_TRUE(platform::Files::writeAllText(file, "kept"));
    {
        // With the status failing, it is unknown what stands at the path, so the write has to
        // refuse although the file could in fact be replaced.
        Fault const fault(file, Fault::Step::Status, EIO);
        EXPECT_FALSE(platform::Files::writeAllText(file, "new"));
        EXPECT_FALSE(platform::Files::openRead(file));
    }
    {
        Fault const fault(file, Fault::Step::Open, EACCES);
        EXPECT_FALSE(platform::Files::openRead(file));
        EXPECT_FALSE(platform::Files::readAllText(file));
    }
    EXPECT_EQ(*platform::Files::readAllText(file), "kept"); // The faults end with their scope.
    // The link and the preferences file; the refused writes left nothing beside them.
    EXPECT_EQ(folder.entryCount(), 2u);
}

TEST(Files, ALargeDamagedFileIsSetAsideByItsName)
{
    // Renamed, not copied: the copies written stay within their bound, and a large file costs
    // no second room on disk.
    TemporaryFolder folder;
    auto const path = folder.file("(Umbo.Audio+Data).qd");
    // An earlier copy is put in the first place, so that setting the next file aside has to move
    // it on to ".damaged.1".
    ASSERT_TRUE(platform::Files::writeAllText(path + ".damaged", "older copy"));
    auto const size = support::hugeFileBytes;
    support::makeSparseFile(path, size);
    auto aside = platform::Files::setDamagedAside(path);
    ASSERT_TRUE(aside) << aside.error().message;
    EXPECT_EQ(*aside, path + ".damaged");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path + ".damaged"), size);
    EXPECT_EQ(*platform::Files::readAllText(path + ".damaged.1"), "older copy");

    // Bytes over the copies' bound are not copied either: the file goes aside.
    ASSERT_TRUE(platform::Files::writeAllText(path, "large"));
    // One byte over the bound, and deliberately different from the file's content. Finding "large"
    // under ".damaged" afterwards proves that the file was renamed and that these bytes were not
    // written.
    std::vector<std::uint8_t> const large(platform::Files::damagedCopyMaxBytes + 1, 'x');
    ASSERT_TRUE(platform::Files::keepDamagedCopy(path, large));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(*platform::Files::readAllText(path + ".damaged"), "large");
    // Each earlier copy has moved one place on: the very large file from ".damaged" to 1, the
    // older copy from 1 to 2.
    EXPECT_EQ(fs::file_size(path + ".damaged.1"), size);
    EXPECT_EQ(*platform::Files::readAllText(path + ".damaged.2"), "older copy");

    // When the copies cannot move on, the file stays where it was and so do they.
    ASSERT_TRUE(platform::Files::writeAllText(path, "third"));
    // Together with the three copies from above this fills the places up to 3, so making room
    // would need the last place, 4.
    ASSERT_TRUE(platform::Files::writeAllText(path + ".damaged.3", "fourth copy"));
    // A folder with something in it cannot be replaced by renaming a file onto it, which blocks
    // the last place and with it the whole move.
    fs::create_directories(path + ".damaged.4/in the way");
    EXPECT_FALSE(platform::Files::setDamagedAside(path));
    EXPECT_EQ(*platform::Files::readAllText(path), "third");
    // The first and the last copy are both checked, because a move given up halfway would leave
    // some copies shifted and others not.
    EXPECT_EQ(*platform::Files::readAllText(path + ".damaged"), "large");
    EXPECT_EQ(*platform::Files::readAllText(path + ".damaged.3"), "fourth copy");
    // Nothing may remain under this name either once the move has been given up.
    EXPECT_FALSE(fs::exists(path + ".damaged.moving"));
}
