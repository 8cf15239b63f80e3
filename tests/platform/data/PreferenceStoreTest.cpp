// The preference store: typed reads, persistence, dirty tracking and damaged files.
#include "platform/data/PreferenceStore.h"

#include "platform/data/Files.h"
#include "tests/support/StoredFileFaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives a test its own path in the temporary folder and clears it before and after, so files left
// by an aborted run cannot change the result. The path depends only on the test's name, so two of
// these alive at once in one test would share, and delete, the same files.
class PreferenceFile {
public:
    // current_test_info() is null outside a running test, so this must be built inside a test body
    // and not as a static object.
    PreferenceFile()
        : m_path((fs::temp_directory_path()
            / ("rhythm-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                + ".json"))
                     .string())
    {
        removeAll();
    }
    ~PreferenceFile() { removeAll(); }
    std::string const& path() const { return m_path; }

private:
    // The newest copy is plain ".damaged" and older ones carry a number from 1 up, which is why
    // the loop starts at 1. If three copies were kept, the names would be .damaged, .damaged.1 and
    // .damaged.2. Removing a name that does not exist is no error.
    void removeAll() const
    {
        fs::remove(m_path);
        fs::remove(m_path + ".damaged");
        for (int age = 1; age < platform::Files::damagedCopiesKept; ++age)
            fs::remove(m_path + ".damaged." + std::to_string(age));
    }

    std::string m_path;
};

} // namespace

TEST(PreferenceStore, ReadsValuesByTheirTypeAndDefaults)
{
    // Never loaded: reads and sets work in memory without a file behind them.
    platform::PreferenceStore store;
    EXPECT_EQ(store.getInt("CHAR_ID", 0), 0);
    EXPECT_EQ(store.getInt("EFFECT_ID", -1), -1);
    EXPECT_EQ(store.getString("qsdk_key_device_id", "none"), "none");
    EXPECT_FALSE(store.hasKey("CHAR_ID"));

    store.setInt("char_0", 1);
    store.setString("qsdk_key_country", "VN");
    EXPECT_TRUE(store.hasKey("char_0"));
    EXPECT_EQ(store.getInt("char_0", 5), 1);
    EXPECT_EQ(store.getString("qsdk_key_country"), "VN");
    // Cross-type reads give the type's empty value, not the default.
    EXPECT_EQ(store.getString("char_0", "default"), "");
    EXPECT_EQ(store.getInt("qsdk_key_country", 9), 0);

    // A set of the other type replaces the value.
    store.setString("char_0", "x");
    EXPECT_EQ(store.getInt("char_0", 7), 0);
    store.deleteKey("char_0");
    EXPECT_FALSE(store.hasKey("char_0"));
    // With the key gone the default 7 comes back, whereas the string stored a moment ago gave 0.
    EXPECT_EQ(store.getInt("char_0", 7), 7);
}

TEST(PreferenceStore, SavesAndLoadsBackWithDirtyTracking)
{
    PreferenceFile file;
    {
        // This store goes out of scope before the next one loads, so the values below can only
        // have come from the file.
        platform::PreferenceStore store;
        ASSERT_TRUE(store.load(file.path())); // A missing file is an empty store.
        EXPECT_FALSE(store.isDirty());
        store.setInt("55", 1);
        store.setInt("min", INT32_MIN);
        // A quote, which JSON must escape, and a two-byte UTF-8 letter. The n after \xA9 is no hex
        // digit, so the escape ends there.
        store.setString("qsdk_key_fcm_token", "t\"ok\xC3\xA9n");
        store.setString("empty", "");
        EXPECT_TRUE(store.isDirty());
        ASSERT_TRUE(store.save());
        EXPECT_FALSE(store.isDirty());
        store.setInt("55", 1); // The same value again changes nothing.
        EXPECT_FALSE(store.isDirty());
    }
    platform::PreferenceStore back;
    ASSERT_TRUE(back.load(file.path()));
    EXPECT_EQ(back.getInt("55"), 1);
    EXPECT_EQ(back.getInt("min"), INT32_MIN);
    EXPECT_EQ(back.getString("qsdk_key_fcm_token"), "t\"ok\xC3\xA9n");
    EXPECT_TRUE(back.hasKey("empty"));
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(back.getString("empty", "x"), "");
    EXPECT_FALSE(back.isDirty());

    platform::PreferenceStore unloaded;
    unloaded.setInt("a", 1);
    EXPECT_FALSE(unloaded.save()); // No file to save to.
}

TEST(PreferenceStore, ADamagedFileLoadsEmptyAndSurvivesUntilAValueIsSet)
{
    struct Case {
        const char* name;
        const char* content;
    };
    // Most rows are valid JSON that this store cannot hold, and they count as damaged like broken
    // text. 4294967296 is 2^32: cut to 32 bits it would pass as 0.
    Case const cases[] = {
        { "not JSON", "{\"a\":1" },
        { "not an object", "[1,2]" },
        { "a float value", R"({"a":1.5})" },
        { "an int beyond 32 bits", R"({"a":4294967296})" },
        { "a nested value", R"({"a":{"b":1}})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceFile file;
        ASSERT_TRUE(platform::Files::writeAllText(file.path(), c.content));
        platform::PreferenceStore store;
        auto loaded = store.load(file.path());
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().message.find("damaged"), std::string::npos);
        EXPECT_EQ(*platform::Files::readAllText(file.path() + ".damaged"), c.content); // A copy for a person.
        // Each object row has the key "a", so this also shows that nothing of a refused file is
        // kept.
        EXPECT_FALSE(store.hasKey("a"));
        ASSERT_TRUE(store.save()); // Clean: nothing written.
        EXPECT_EQ(*platform::Files::readAllText(file.path()), c.content);
        // The first real change makes the store dirty, and the next save may then replace the
        // damaged file, because its copy already exists.
        store.setInt("fresh", 2);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(*platform::Files::readAllText(file.path()), R"({"fresh":2})");
    }
}

TEST(PreferenceStore, EachDamagedFileIsKeptOnce)
{
    // A file damaged at two launches keeps both copies; one that stays damaged is kept once.
    PreferenceFile file;
    // Each round is one launch. After the second, the newer text is in .damaged and the first has
    // moved to .damaged.1. The third finds the same text again and adds no copy, so .damaged.2
    // never appears.
    for (auto const* content : { "{\"first\":", "{\"second\":", "{\"second\":" }) {
        ASSERT_TRUE(platform::Files::writeAllText(file.path(), content));
        platform::PreferenceStore store;
        EXPECT_FALSE(store.load(file.path()));
    }
    EXPECT_EQ(*platform::Files::readAllText(file.path() + ".damaged"), "{\"second\":");
    EXPECT_EQ(*platform::Files::readAllText(file.path() + ".damaged.1"), "{\"first\":");
    EXPECT_FALSE(platform::Files::exists(file.path() + ".damaged.2"));
}

TEST(PreferenceStore, AFifoInTheFilesPlaceIsRefusedAndLeftAlone)
{
    PreferenceFile file;
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open of this
    // path would hang the load. The file's kind has to be noticed first.
    ASSERT_EQ(::mkfifo(file.path().c_str(), 0600), 0);
    platform::PreferenceStore store;
    auto loaded = store.load(file.path());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().message.find("not a regular file"), std::string::npos) << loaded.error().message;
    store.setInt("a", 1);
    // The refusal at load also holds for saving: putting a regular file here would destroy the
    // FIFO.
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(fs::is_fifo(file.path()));
}

TEST(PreferenceStore, AFailedSaveStaysDirtyAndKeepsTheOldFile)
{
    PreferenceFile file;
    platform::PreferenceStore store;
    ASSERT_TRUE(store.load(file.path()));
    store.setInt("a", 1);
    ASSERT_TRUE(store.save());
    store.setInt("a", 2);
    // The fault is on for one save only. It is cleared with nullopt right after, because the retry
    // further down must succeed.
    platform::Files::simulateWriteFailure(2);
    auto saved = store.save();
    platform::Files::simulateWriteFailure(std::nullopt);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(*platform::Files::readAllText(file.path()), R"({"a":1})");
    // No new set is needed: the store stayed dirty, so the retry writes the 2 that failed before.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(*platform::Files::readAllText(file.path()), R"({"a":2})");
}

TEST(PreferenceStore, AFileThatCannotBeReadIsNeverWrittenOver)
{
    // It may read well at the next launch: the store starts empty and leaves it as it is.
    for (auto const& c : support::unreadableCases()) {
        SCOPED_TRACE(c.name);
        PreferenceFile file;
        // Rows with a fault need an ordinary file to strike. The other kind is a loop of symbolic
        // links, where the path itself cannot be opened.
        if (c.fault)
            ASSERT_TRUE(platform::Files::writeAllText(file.path(), R"({"kept":1})"));
        else
            support::makeLinkLoop(file.path());
        auto fault = support::injectFault(c, file.path());

        platform::PreferenceStore store;
        auto loaded = store.load(file.path());
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().message.find(file.path()), std::string::npos) << loaded.error().message;
        // The system's own reason must be in the message along with the path.
        EXPECT_NE(loaded.error().message.find(std::strerror(c.error)), std::string::npos)
            << loaded.error().message;
        EXPECT_FALSE(store.hasKey("kept"));
        store.setInt("fresh", 2);
        // The store is dirty and would normally write, but the old content was never seen, so
        // saving would lose it.
        auto saved = store.save();
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.error().message.find("left untouched"), std::string::npos) << saved.error().message;
        // The fault must be lifted before the file is read back below, or that read would be
        // struck too.
        fault.reset();
        EXPECT_FALSE(fs::exists(file.path() + ".damaged"));
        if (c.fault)
            EXPECT_EQ(*platform::Files::readAllText(file.path()), R"({"kept":1})");
        else
            EXPECT_TRUE(fs::is_symlink(file.path()));
    }
}

TEST(PreferenceStore, AnOversizedFileIsSetAsideUnread)
{
    // One byte over the limit, then 200 shifted by 20 bits, which is 209715200 bytes.
    for (std::uintmax_t const size :
        { std::uintmax_t { platform::PreferenceStore::maxFileBytes } + 1, std::uintmax_t { 200 } << 20 }) {
        SCOPED_TRACE(size);
        PreferenceFile file;
        // A sparse file has its full length without filling the disk, which keeps the large case
        // cheap.
        support::makeSparseFile(file.path(), size);
        platform::PreferenceStore store;
        auto loaded = store.load(file.path());
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().message.find("set aside as " + file.path() + ".damaged"), std::string::npos)
            << loaded.error().message;
        // The file is renamed and not copied: its old name is gone and the set-aside one has the
        // full size.
        EXPECT_FALSE(fs::exists(file.path()));
        EXPECT_EQ(fs::file_size(file.path() + ".damaged"), size);
        // The old file has its own name now, so a fresh one may be written.
        store.setInt("fresh", 2);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(*platform::Files::readAllText(file.path()), R"({"fresh":2})");
    }
}

TEST(PreferenceStore, ADamagedFileWithoutRoomForItsCopyIsNeverWrittenOver)
{
    PreferenceFile file;
    ASSERT_TRUE(platform::Files::writeAllText(file.path(), "{\"damaged\":"));
    // Makes .damaged a folder with something in it, so no file can be written or renamed to that
    // name.
    fs::create_directories(file.path() + ".damaged/in the way");
    platform::PreferenceStore store;
    auto loaded = store.load(file.path());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().message.find("could not keep a copy"), std::string::npos)
        << loaded.error().message;
    store.setInt("fresh", 2);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(*platform::Files::readAllText(file.path()), "{\"damaged\":");
    // The fixture's plain remove throws on a folder that is not empty, and a throw from its
    // destructor would end the program. The folder therefore has to go first.
    fs::remove_all(file.path() + ".damaged");
}

TEST(PreferenceStore, AByteOrderMarkIsNoPartOfTheText)
{
    PreferenceFile file;
    ASSERT_TRUE(platform::Files::writeAllText(file.path(), "\xEF\xBB\xBF{\"a\":1}"));
    platform::PreferenceStore store;
    ASSERT_TRUE(store.load(file.path()));
    EXPECT_EQ(store.getInt("a"), 1);
    // A damaged file's copy holds all of its bytes.
    ASSERT_TRUE(platform::Files::writeAllText(file.path(), "\xEF\xBB\xBF{\"a\":"));
    EXPECT_FALSE(store.load(file.path()));
    // Compared as bytes, so that a mark dropped while reading text cannot hide a loss: three bytes
    // of mark and five of text.
    EXPECT_EQ(*platform::Files::readAllBytes(file.path() + ".damaged"),
        std::vector<std::uint8_t>({ 0xEF, 0xBB, 0xBF, '{', '"', 'a', '"', ':' }));
}
