/*
 * Checks where an audio clip comes from when a content folder and registered providers can both
 * answer a path. Each test writes a file into a temporary folder, points a Resources object at it,
 * and registers the media providers before a provider of its own. It then loads by a path without
 * the extension. A readable content file wins; for a damaged or absent one the search goes on to
 * the later provider.
 */
#include "platform/media/MediaResources.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Resources.h"
#include "platform/media/WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

using platform::AudioClip;

namespace {

struct ContentFolder {
    // The test's name keeps tests apart, but the cases within one test share this path, so each
    // folder must be removed before the next case makes its own.
    std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("media-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ContentFolder() { std::filesystem::create_directories(path / "Music"); }
    ~ContentFolder() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(MediaResources, ContentWavOverridesRegisteredClipsAndIsCached)
{
    ContentFolder folder;
    // 8000 samples at 8000 a second on one channel give the length of 1 second expected below.
    AudioClip tone("tone", 8000, 1, std::vector<float>(8000, 0.25f));
    ASSERT_TRUE(platform::Files::writeAllBytes(
        (folder.path / "Music" / "Song.wav").string(), platform::WavFile::write16(tone)));

    platform::Resources resources;
    resources.setContentFolder(folder.path.string());
    platform::MediaResources::registerProviders(resources);
    auto builtIn = std::make_shared<AudioClip>("built-in", 8000, 1, std::vector<float>(10, 0));
    resources.registerProvider<AudioClip>(
        [&](std::string const& path) { return path == "Music/Other" ? builtIn : nullptr; });

    auto song = resources.load<AudioClip>("Music/Song");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->name(), "Music/Song");
    EXPECT_FLOAT_EQ(song->length(), 1);
    // Compares pointers: the second load must hand back the same object, not an equal clip read
    // again.
    EXPECT_EQ(resources.load<AudioClip>("Music/Song"), song);
    EXPECT_EQ(resources.load<AudioClip>("Music/Other"), builtIn);
    EXPECT_EQ(resources.load<AudioClip>("Music/Missing"), nullptr);
}

TEST(MediaResources, DamagedWavIsLoggedAndTheNextProviderAnswers)
{
    // A FIFO in a content file's place would hold the loading until a writer came.
    struct Case {
        const char* name;
        std::function<void(std::string const&)> make;
        const char* reason;
    };
    Case const cases[] = {
        { "damaged bytes",
            [](auto const& file) {
                // Starts like a WAV file but ends after 7 bytes, short of the 12 that open a RIFF
                // file.
                std::vector<std::uint8_t> junk { 'R', 'I', 'F', 'F', 1, 2, 3 };
                ASSERT_TRUE(platform::Files::writeAllBytes(file, junk));
            },
            "" },
        { "a FIFO", [](auto const& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
            "not a regular file" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder folder;
        auto const file = (folder.path / "Music" / "Song.wav").string();
        c.make(file);

        platform::LogCapture log;
        platform::Resources resources;
        resources.setContentFolder(folder.path.string());
        platform::MediaResources::registerProviders(resources);
        auto fallback = std::make_shared<AudioClip>("generated", 8000, 1, std::vector<float>(10, 0));
        // Answers every path, so getting this clip shows that the damaged file did not end the
        // search.
        resources.registerProvider<AudioClip>([&](std::string const&) { return fallback; });

        EXPECT_EQ(resources.load<AudioClip>("Music/Song"), fallback);
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Song.wav"));
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.reason));
    }
}
