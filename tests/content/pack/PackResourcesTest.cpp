// The pack's clips and sprites through the engine's resource registry, by the paths the game uses.
#include "content/pack/PackResources.h"

#include "content/pack/WavFile.h"
#include "platform/data/Resources.h"
#include "platform/media/AudioClip.h"
#include "platform/media/MediaResources.h"
#include "platform/media/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

// One registry answers every lookup here, so the identity checks compare objects handed out by the
// same cache.
TEST(PackResources, LoadsClipsAndSpritesByPathOnce)
{
    platform::Resources resources;
    auto const pack = std::make_shared<content::ContentPack const>();
    content::PackResources::registerProviders(pack, resources);

    auto const music = resources.load<platform::AudioClip>("Music/Encore");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name(), "Music/Encore");
    // The expected length is read from the pack's own song table, which ties index 56 to the path
    // "Music/Encore". Reordering the songs breaks this line even when the clip still loads.
    EXPECT_NEAR(music->length(), pack->songs()[56].seconds, 0.001);
    EXPECT_EQ(resources.load<platform::AudioClip>("Music/Encore"), music) << "the same clip object again";
    EXPECT_NE(resources.load<platform::AudioClip>("Audio/LarkRight"), nullptr);
    EXPECT_NE(resources.load<platform::AudioClip>("Sounds/Countdown_0"), nullptr);
    // An unknown path gives null, with no error to handle.
    EXPECT_EQ(resources.load<platform::AudioClip>("Music/No Such Song"), nullptr);
    EXPECT_EQ(resources.listPaths<platform::AudioClip>("Audio").size(), 144u);

    auto const icons = resources.loadAll<platform::Sprite>("icon");
    // An assertion that stops the test, because front() and back() below need a filled list. The
    // two names also pin the order of the result.
    ASSERT_EQ(icons.size(), 36u + 33u);
    EXPECT_EQ(icons.front()->name(), "Bramble_icon");
    EXPECT_EQ(icons.back()->name(), "Gia_icon");
    // The index is lane + 4 * skin: 3 + 4 * 14 = 59, the right arrow of skin 14, as the name
    // checked below confirms.
    auto const arrow = resources.load<platform::Sprite>(content::PackResources::arrowPath(3 + 4 * 14));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->name(), "NoteArrow_14_Right");
    // Arrows, tails and receptors at rest and lit, four of each per note skin.
    EXPECT_EQ(resources.listPaths<platform::Sprite>("Notes").size(), 240u);
    // Receptors share the arrows' index, with a flag for the lit picture.
    auto const lit = resources.load<platform::Sprite>(content::PackResources::receptorPath(3 + 4 * 14, true));
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->name(), "ReceptorLit_14_Right");
    EXPECT_NE(resources.load<platform::Sprite>(content::PackResources::gradeSpritePath(3)), nullptr);
    EXPECT_NE(resources.load<platform::Sprite>(content::PackResources::countdownSpritePath(0)), nullptr);
}

TEST(PackResources, ContentFolderWavReplacesGeneratedMusic)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto const folder
        = std::filesystem::temp_directory_path() / ("pack_resources_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Music");
    content::PcmAudio tone;
    tone.sampleRate = 44100;
    // 4410 samples at 44100 a second last 0.1 s, the length expected of the loaded clip.
    tone.samples.assign(4410, 0.5f);
    ASSERT_TRUE(content::WavFile::write(folder / "Music/Encore.wav", tone).ok());

    platform::Resources resources;
    resources.setContentFolder(folder.string());
    // The media providers are registered before the pack's, and both can answer "Music/Encore".
    // The rate and length below show that the folder's file is the one served.
    platform::MediaResources::registerProviders(resources);
    content::PackResources::registerProviders(std::make_shared<content::ContentPack const>(), resources);
    auto const music = resources.load<platform::AudioClip>("Music/Encore");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sampleRate(), 44100);
    EXPECT_NEAR(music->length(), 0.1f, 0.001f);
    std::filesystem::remove_all(folder);
}
