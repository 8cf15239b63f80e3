// tests/Umbo/File/Scripts/FileTest.cpp
#include "Umbo/File/Scripts/File.h"

#include "Umbo/Audio/Scripts/AudioData.h"
#include "Umbo/File/Scripts/Device.h"
#include "Umbo/File/Scripts/FileDelegate.h"
#include "platform/data/Files.h"
#include "platform/data/Nrbf.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/StoredFileFaults.h"

#include "tests/Umbo/DefaultAssets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The exact bytes of a freshly saved AudioData, without spaces. Tests compare whole files with it,
// so a new field or a change in the JSON writer's layout shows up here.
constexpr char defaultsJson[] = R"({"enableMusic":true,"enableSound":true})";

// The enciphered file of the defaults with the default settings, built by hand from the openssl
// vector of CryptographyTest (see there) and the record layout: header 00 01000000 FFFFFFFF
// 01000000 00000000, string record 06 01000000 40 <64 Base64 bytes>, end 0B.
constexpr char defaultsRecordHex[]
    = "0001000000ffffffff0100000000000000060100000040"
      "445550666554574e66375059356631626c336e53444545583068494d6f7970335552356e44"
      "49796e75457971784a2f76306e306e6a355250774735576d4370310b";

// Turns each pair of digits into one byte, so 0b gives 11. Testing i + 1 against the size drops a
// lone last digit and also copes with empty text, where size() - 1 would wrap around.
Bytes fromHex(std::string_view hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A string_view made from a literal ends before its terminating NUL, so comparisons with file
// content see the text alone.
Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// A second persisted class, to tell file names apart.
class Counter final : public Umbo::Serializable<Counter> {
public:
    // The full name becomes part of the save file's name, here (Probe.Counter).qd.
    PLATFORM_TYPE_NAME(Counter, "Probe.Counter")
    int count { 0 };
};
BOOST_DESCRIBE_STRUCT(Counter, (), (count))

class FileTest : public testing::Test {
protected:
    FileTest()
        : settings(defaultSettings())
    {
    }
    ~FileTest() override
    {
        // Settings and simulated failures outlive the fixture, so both are reset for the next
        // test. This body runs before the members are destroyed, so the harness also shuts down
        // with them reset.
        settings = Umbo::Device {};
        platform::Files::simulateWriteFailure(std::nullopt);
    }

    // One settings asset for the process, put back to its defaults for each test.
    static Umbo::Device& defaultSettings()
    {
        // This has to precede instance(), which would otherwise find no asset and log an error.
        support::registerDefaultAsset<Umbo::Device>("Device");
        Umbo::Device& device = Umbo::Device::instance();
        // Assigning in place resets the values but keeps the object, so references to it, such as
        // the fixture's, stay valid.
        device = Umbo::Device {};
        return device;
    }

    std::filesystem::path audioFile() const { return harness.dataFolder() / "(Umbo.Audio+Data).qd"; }
    std::filesystem::path damagedCopy(int age) const
    {
        std::string const name = audioFile().string() + ".damaged";
        return age == 0 ? name : name + "." + std::to_string(age);
    }

    // A file that can't be opened reads as no bytes, so an empty result doesn't prove that the
    // file exists.
    Bytes read(std::filesystem::path const& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    void write(std::filesystem::path const& file, Bytes const& bytes) const
    {
        // Binary mode keeps the bytes free of newline translation, and trunc removes the tail of a
        // longer old file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Members are constructed in the order of declaration, so the engine is up before the
    // constructor looks up the settings. Swapping these two lines would reverse that.
    support::EngineHarness harness;
    Umbo::Device& settings;
};

// encrypt is the mode in which content is read, not the one it was written in, so a row can pair a
// plain file with enciphered reading and the reverse.
struct DamagedCase {
    char const* name;
    bool encrypt;
    Bytes content;
};

} // namespace

// Opening a file that doesn't exist builds the defaults and writes them at once, with no call to
// Save.
TEST_F(FileTest, FirstOpenWritesThePlainDefaults)
{
    auto data = Umbo::File::Open<Umbo::AudioData>("");
    EXPECT_TRUE(data->enableMusic);
    EXPECT_TRUE(data->enableSound);
    EXPECT_EQ(data->path(), audioFile().string());
    EXPECT_EQ(read(audioFile()), bytesOf(defaultsJson));
    EXPECT_EQ(harness.log().count(platform::LogLevel::Info), 1u); // The relay's creation only.
}

TEST_F(FileTest, FirstOpenWritesTheEncipheredDefaults)
{
    settings.encrypt = true;
    auto data = Umbo::File::Open<Umbo::AudioData>("");
    // Key and initialisation vector both come from the settings, so equal settings give equal
    // cipher text and the whole file can be compared with a constant.
    EXPECT_EQ(read(audioFile()), fromHex(defaultsRecordHex));
    EXPECT_TRUE(data->enableMusic);
}

TEST_F(FileTest, ReadsWhatWasSavedInBothModes)
{
    for (bool encrypt : { false, true }) {
        SCOPED_TRACE(encrypt ? "enciphered" : "plain");
        settings.encrypt = encrypt;
        // Without this the second pass would find the plain file of the first and take the path
        // for damaged files.
        std::filesystem::remove(audioFile());
        auto data = Umbo::File::Open<Umbo::AudioData>("");
        data->enableMusic = false;
        Umbo::File::Save(*data);
        auto again = Umbo::File::Open<Umbo::AudioData>("");
        // A different object shows that Open read the file again and didn't hand back the one
        // already changed in memory.
        EXPECT_NE(again.get(), data.get());
        EXPECT_FALSE(again->enableMusic);
        EXPECT_TRUE(again->enableSound);
    }
    // Keys the text lacks keep their defaults; unknown keys are ignored.
    settings.encrypt = false;
    write(audioFile(), bytesOf(R"({"enableSound":false,"volume":3})"));
    auto partial = Umbo::File::Open<Umbo::AudioData>("");
    EXPECT_TRUE(partial->enableMusic);
    EXPECT_FALSE(partial->enableSound);
}

TEST_F(FileTest, UnreadableFileIsReplacedByTheDefaults)
{
    auto const record = fromHex(defaultsRecordHex);
    auto const recordOf = [](std::string_view text) { return platform::Nrbf::writeString(text); };
    const DamagedCase cases[] = {
        { "text that is no JSON", false, bytesOf("{enableMusic") },
        { "JSON that is no object", false, bytesOf("[true]") },
        { "a field of the wrong type", false, bytesOf(R"({"enableMusic":"yes"})") },
        { "empty plain file", false, {} },
        { "enciphered file read as plain", false, record },
        { "plain file read as enciphered", true, bytesOf(defaultsJson) },
        { "empty enciphered file", true, {} },
        { "truncated record stream", true, Bytes(record.begin(), record.begin() + 40) },
        { "record stream with trailing bytes", true,
            [&] {
                auto b = record;
                b.push_back(0);
                return b;
            }() },
        { "root that is not a string", true, fromHex("0001000000ffffffff01000000000000000808050000000b") },
        { "Base64 that does not decode", true, recordOf("not Base64!") },
        { "Base64 of a partial block", true, recordOf("YWJj") },
        { "cipher of text that is no JSON", true, recordOf("UD6Zipg9RE7j0UtjvIXazg==") },
    };
    settings.logType = Umbo::LogType::Error;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        settings.encrypt = c.encrypt;
        write(audioFile(), c.content);
        harness.log().clear();
        auto data = Umbo::File::Open<Umbo::AudioData>("");
        EXPECT_TRUE(data->enableMusic);
        EXPECT_TRUE(data->enableSound);
        EXPECT_EQ(data->path(), audioFile().string());
        EXPECT_EQ(read(audioFile()), c.encrypt ? record : bytesOf(defaultsJson));
        EXPECT_EQ(read(damagedCopy(0)), c.content); // Kept aside for a person to look at.
        ASSERT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error,
            "Can't deserialize, file format not found.\nAttemping create another file. \n"));
    }
    // The earlier copies move on; only the last few are kept.
    EXPECT_EQ(read(damagedCopy(1)), std::prev(std::end(cases), 2)->content);
    EXPECT_TRUE(std::filesystem::exists(damagedCopy(platform::Files::damagedCopiesKept - 1)));
    EXPECT_FALSE(std::filesystem::exists(damagedCopy(platform::Files::damagedCopiesKept)));
}

TEST_F(FileTest, StorageLogsFollowTheFlags)
{
    for (int flags : { 0, 3 }) {
        SCOPED_TRACE(flags);
        settings.logType = static_cast<Umbo::LogType>(flags);
        write(audioFile(), bytesOf("damaged"));
        harness.log().clear();
        auto data = Umbo::File::Open<Umbo::AudioData>("");
        harness.quit();
        std::size_t const expected = flags == 0 ? 0 : 1;
        EXPECT_EQ(harness.log().count(platform::LogLevel::Error), expected);
        EXPECT_EQ(read(damagedCopy(0)), bytesOf("damaged"));
        EXPECT_EQ(harness.log().contains(
                      platform::LogLevel::Info, "Damaged save file kept as " + damagedCopy(0).string()),
            flags != 0);
        EXPECT_EQ(harness.log().contains(platform::LogLevel::Info, "File Openned.\n" + audioFile().string()),
            flags != 0);
        EXPECT_EQ(harness.log().contains(platform::LogLevel::Info,
                      "File saved, event OnApplicationQuit\n" + audioFile().string()),
            flags != 0);
        harness.restart();
    }
}

// The delegate keeps one entry per path, and the first object opened holds it. second shares the
// path of first, so four opens give three entries, and its change to enableSound never reaches the
// file.
TEST_F(FileTest, QuitSavesTheFirstObjectOfEachPath)
{
    auto first = Umbo::File::Open<Umbo::AudioData>("");
    auto second = Umbo::File::Open<Umbo::AudioData>("");
    auto other = Umbo::File::Open<Umbo::AudioData>("Other");
    auto counter = Umbo::File::Open<Counter>("");
    EXPECT_NE(first.get(), second.get());
    first->enableMusic = false;
    second->enableSound = false;
    other->enableSound = false;
    counter->count = 4;
    EXPECT_EQ(Umbo::FileDelegate::instance().openedFiles.size(), 3u);

    harness.quit();
    EXPECT_EQ(read(audioFile()), bytesOf(R"({"enableMusic":false,"enableSound":true})"));
    EXPECT_EQ(read(harness.dataFolder() / "(Umbo.Audio+Data)Other.qd"),
        bytesOf(R"({"enableMusic":true,"enableSound":false})"));
    EXPECT_EQ(read(harness.dataFolder() / "(Probe.Counter).qd"), bytesOf(R"({"count":4})"));
}

TEST_F(FileTest, PauseSavesOnlyWithTheOnPauseSetting)
{
    auto quitOnly = Umbo::File::Open<Umbo::AudioData>("");
    // The save event is taken from the settings when a file is opened: the file opened before this
    // line isn't saved on pause, the one opened after it is.
    settings.saveEvent = Umbo::SaveEvent::OnPause;
    auto pausing = Umbo::File::Open<Umbo::AudioData>("Pausing");
    quitOnly->enableMusic = false;
    pausing->enableMusic = false;
    auto const pausingFile = harness.dataFolder() / "(Umbo.Audio+Data)Pausing.qd";

    // pause(false) is a resume and must leave the file as it was; the save belongs to pause(true).
    harness.pause(false);
    EXPECT_EQ(read(pausingFile), bytesOf(defaultsJson));
    harness.pause(true);
    EXPECT_EQ(read(pausingFile), bytesOf(R"({"enableMusic":false,"enableSound":true})"));
    EXPECT_EQ(read(audioFile()), bytesOf(defaultsJson));
}

TEST_F(FileTest, SwitchesSurviveARestart)
{
    // The returned pointer is dropped at once and Save isn't called, so the change survives only
    // if the list of opened files keeps the object and the restart saves it.
    Umbo::File::Open<Umbo::AudioData>("")->enableSound = false;
    harness.restart();
    EXPECT_FALSE(Umbo::File::Open<Umbo::AudioData>("")->enableSound);
}

TEST_F(FileTest, FailedSaveKeepsThePreviousFileAndIsLogged)
{
    auto data = Umbo::File::Open<Umbo::AudioData>("");
    data->enableMusic = false;
    // Set after Open, whose own write has to succeed so that there is a previous file to keep.
    platform::Files::simulateWriteFailure(4);
    harness.log().clear();
    harness.quit();
    EXPECT_EQ(read(audioFile()), bytesOf(defaultsJson));
    EXPECT_TRUE(
        harness.log().contains(platform::LogLevel::Error, "Can't write save file " + audioFile().string()));
}

TEST_F(FileTest, FileThatCannotBeReadIsLeftAlone)
{
    // A file that exists but cannot be read now (a folder or a FIFO in its place, which a FIFO
    // would make wait for a writer, a loop of links, a failing disk) may read well at the next
    // launch: neither the opening nor any save of this session writes over it.
    settings.saveEvent = Umbo::SaveEvent::OnPause;
    auto const saved = bytesOf(R"({"enableMusic":false,"enableSound":true})");
    struct Case {
        std::string name;
        std::function<void(std::filesystem::path const&)> make;
        std::function<bool(std::filesystem::path const&)> untouched;
        std::string reason;
        support::UnreadableCase const* unreadable { nullptr };
    };
    std::vector<Case> cases {
        { "a folder",
            [](auto const& path) {
                std::filesystem::create_directory(path);
                std::filesystem::create_directory(path / "kept");
            },
            [](auto const& path) { return std::filesystem::exists(path / "kept"); }, "it is a folder" },
        { "a FIFO", [](auto const& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            [](auto const& path) { return std::filesystem::is_fifo(path); }, "not a regular file" },
    };
    for (auto const& c : support::unreadableCases()) {
        if (c.fault)
            cases.push_back({ c.name, [&](auto const& path) { write(path, saved); },
                [&](auto const& path) { return read(path) == saved; }, std::strerror(c.error), &c });
        else
            cases.push_back({ c.name, support::makeLinkLoop,
                [](auto const& path) { return std::filesystem::read_symlink(path) == path.filename(); },
                std::strerror(c.error), &c });
    }
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(audioFile());
        c.make(audioFile());
        auto fault = c.unreadable ? support::injectFault(*c.unreadable, audioFile().string()) : nullptr;
        harness.log().clear();
        auto data = Umbo::File::Open<Umbo::AudioData>("");
        EXPECT_TRUE(data->enableMusic);
        EXPECT_TRUE(harness.log().contains(
            platform::LogLevel::Error, "Can't read save file " + audioFile().string()));
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, c.reason));
        EXPECT_TRUE(Umbo::FileDelegate::instance().openedFiles.empty());
        EXPECT_FALSE(std::filesystem::exists(damagedCopy(0)));
        // Not even once the fault is gone, for the rest of the session.
        fault.reset();
        data->enableSound = false;
        Umbo::File::Save(*data);
        EXPECT_TRUE(
            harness.log().contains(platform::LogLevel::Error, "Can't save file " + audioFile().string()));
        harness.pause(true);
        harness.quit();
        EXPECT_TRUE(c.untouched(audioFile()));
        harness.restart();
    }
}

TEST_F(FileTest, OversizedFileIsSetAsideUnreadAndReplacedByTheDefaults)
{
    write(damagedCopy(0), bytesOf("an earlier copy"));
    for (std::uintmax_t const size :
        { std::uintmax_t { Umbo::File::maxFileBytes } + 1, support::hugeFileBytes }) {
        SCOPED_TRACE(size);
        support::makeSparseFile(audioFile(), size);
        harness.log().clear();
        auto data = Umbo::File::Open<Umbo::AudioData>("");
        EXPECT_TRUE(data->enableMusic);
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error,
            "Save file " + audioFile().string() + " is too large to read, set aside as "
                + damagedCopy(0).string()));
        EXPECT_EQ(std::filesystem::file_size(damagedCopy(0)), size);
        EXPECT_EQ(read(audioFile()), bytesOf(defaultsJson));
        EXPECT_EQ(Umbo::FileDelegate::instance().openedFiles.size(), 1u);
        harness.restart();
    }
    EXPECT_EQ(std::filesystem::file_size(damagedCopy(1)), Umbo::File::maxFileBytes + 1);
    EXPECT_EQ(read(damagedCopy(2)), bytesOf("an earlier copy"));
}

TEST_F(FileTest, DamagedFileWithoutRoomForItsCopyIsLeftAlone)
{
    // The defaults replace a damaged file only once its copy is safe.
    write(audioFile(), bytesOf("damaged"));
    std::filesystem::create_directory(damagedCopy(0)); // No copy can go there.
    auto data = Umbo::File::Open<Umbo::AudioData>("");
    EXPECT_TRUE(data->enableMusic);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "Can't keep a copy of damaged save file"));
    EXPECT_TRUE(Umbo::FileDelegate::instance().openedFiles.empty());
    harness.quit();
    EXPECT_EQ(read(audioFile()), bytesOf("damaged"));
}

TEST_F(FileTest, BrokenCipherSettingsLeaveTheFileAlone)
{
    // A good enciphered file, and settings that cannot decipher anything: the fault is the
    // program's, so the file is neither replaced nor saved over, whatever logType says.
    struct Case {
        const char* name;
        const char* saltKey;
        const char* viKey;
        bool fileExists;
    };
    Case const cases[] = {
        { "a salt of 7 bytes", "0001110", "1110001110001110", true },
        { "a vector of 15 bytes", "000111000111000111", "111000111000111", true },
        { "a vector of 17 bytes", "000111000111000111", "11100011100011100", true },
        { "no file yet", "0001110", "1110001110001110", false },
    };
    auto const good = fromHex(defaultsRecordHex);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        settings = Umbo::Device {};
        settings.encrypt = true;
        settings.saveEvent = Umbo::SaveEvent::OnPause;
        std::filesystem::remove(audioFile());
        if (c.fileExists)
            write(audioFile(), good);
        settings.saltKey = c.saltKey;
        settings.viKey = c.viKey;
        harness.log().clear();

        auto data = Umbo::File::Open<Umbo::AudioData>("");
        EXPECT_TRUE(data->enableMusic);
        EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
        EXPECT_TRUE(
            harness.log().contains(platform::LogLevel::Error, "Can't use save file " + audioFile().string()));
        EXPECT_TRUE(Umbo::FileDelegate::instance().openedFiles.empty());
        data->enableMusic = false;
        harness.pause(true);
        harness.quit();
        EXPECT_EQ(std::filesystem::exists(audioFile()), c.fileExists);
        EXPECT_EQ(read(audioFile()), c.fileExists ? good : Bytes {});
        EXPECT_FALSE(std::filesystem::exists(damagedCopy(0)));
        harness.restart();
    }
}

TEST_F(FileTest, SerializableInstanceIsOpenedOnceForTheProcess)
{
    write(harness.dataFolder() / "(Probe.Counter).qd", bytesOf(R"({"count":9})"));
    Counter& counter = Counter::instance();
    EXPECT_EQ(counter.count, 9);
    EXPECT_EQ(&Counter::instance(), &counter);
    counter.count = 10;
    Counter::Save();
    EXPECT_EQ(read(harness.dataFolder() / "(Probe.Counter).qd"), bytesOf(R"({"count":10})"));

    // The object outlives its relay: a change not yet saved stays, and the next quit saves it.
    counter.count = 11;
    Umbo::FileDelegate::instance().gameObject().destroy();
    harness.stepFrames(1);
    EXPECT_EQ(&Counter::instance(), &counter);
    EXPECT_EQ(counter.count, 11);
    harness.quit();
    EXPECT_EQ(read(harness.dataFolder() / "(Probe.Counter).qd"), bytesOf(R"({"count":11})"));

    // So does a new engine in the same process: the same object is saved at that engine's quit.
    harness.restart();
    EXPECT_EQ(&Counter::instance(), &counter);
    counter.count = 12;
    harness.quit();
    EXPECT_EQ(read(harness.dataFolder() / "(Probe.Counter).qd"), bytesOf(R"({"count":12})"));
}

TEST_F(FileTest, FirstOpenCreatesAMissingDataFolder)
{
    // The harness has already made the folder, so it has to go first for Open to face a missing
    // one.
    std::filesystem::remove_all(harness.dataFolder());
    auto data = Umbo::File::Open<Umbo::AudioData>("");
    EXPECT_EQ(read(audioFile()), bytesOf(defaultsJson));
}

TEST_F(FileTest, PathsIgnoreTheFileDirectory)
{
    settings.fileDirectory = "/elsewhere";
    std::string const folder = harness.dataFolder().string();
    // Neither the configured directory nor the argument changes the result: paths start at the
    // engine's data folder.
    EXPECT_EQ(Umbo::Device::path("/any"), folder);
    EXPECT_EQ(Umbo::Device::filePath("x.qd"), folder + "/x.qd");
    // The short name only, unlike the save files' full names.
    EXPECT_EQ(Umbo::Device::filePath<Umbo::AudioData>(), folder + "/(Data).qd");
}
