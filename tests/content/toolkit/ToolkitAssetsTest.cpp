// tests/content/toolkit/ToolkitAssetsTest.cpp
#include "Umbo/Audio/Scripts/Audio.h"
#include "Umbo/Core/Scripts/SettingsAssets.h"
#include "Umbo/File/Scripts/GameConfig.h"
#include "Umbo/Pool/Scripts/Pool.h"
#include "Umbo/Pool/Scripts/PoolManager.h"
#include "content/toolkit/PoolTemplates.h"
#include "platform/core/Engine.h"
#include "platform/data/TypeInfo.h"
#include "platform/media/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Built from the source folder given at compile time, so the test reads the shipped files from
// whatever directory it is run in.
std::string const assets = std::string(RHYTHM_SOURCE_DIR) + "/content/assets";

} // namespace

TEST(ToolkitAssets, ShippedRegistriesNameEveryKeyAndTemplate)
{
    support::EngineHarness harness;
    harness.engine().resources().registerProvider<platform::AudioClip>([](std::string const& path) {
        // Makes a silent clip for whatever name follows "Audio/", dropping those six characters:
        // "Audio/Tap" would give a clip named "Tap". Other paths give null.
        return path.starts_with("Audio/") ? platform::AudioClip::silence(path.substr(6), 0.2f) : nullptr;
    });
    // The providers come before the registries, so that the clips and templates named in the JSON
    // can be found.
    content::PoolTemplates::registerProviders(harness.engine().resources());
    Umbo::SettingsAssets::registerJson<Umbo::Audio>(assets);
    Umbo::SettingsAssets::registerJson<Umbo::Pool>(assets);
    Umbo::SettingsAssets::registerJson<GameConfig>(assets);

    auto const& audio = Umbo::Audio::instance();
    ASSERT_EQ(audio.audioList.size(), static_cast<std::size_t>(Umbo::audioListCount));
    for (int value = 0; value < Umbo::audioListCount; ++value) {
        auto const& entry = audio.audioList[static_cast<std::size_t>(value)];
        // The enum value is the index into the list, so entries must stand in enum order, not
        // merely be present.
        EXPECT_EQ(entry.key, Umbo::audioListName(static_cast<Umbo::AudioList>(value)));
        ASSERT_NE(entry.clip, nullptr);
        EXPECT_EQ(entry.clip->name(), entry.key);
    }
    EXPECT_TRUE(audio.musicSetting.loop);
    EXPECT_FALSE(audio.soundSetting.playOnAwake);

    auto const& pool = Umbo::Pool::instance();
    ASSERT_EQ(pool.initData.size(), 5u);
    for (auto const& [name, key] : platform::TypeInfo::enumMembers<Umbo::PoolList>()) {
        // The pool list follows the same rule: each member's value is its position.
        auto const& entry = pool.initData[static_cast<std::size_t>(key)];
        EXPECT_EQ(entry.key, name);
        ASSERT_NE(entry.source, nullptr);
        EXPECT_GT(entry.poolAmount, 0);
    }
    ASSERT_TRUE(GameConfig::instance().data.has_value());
    EXPECT_EQ(GameConfig::instance().data->maxLevel, 20);
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);

    // The shipped pools fill and hand out copies.
    harness.spawn<Umbo::PoolManager>();
    auto& orb = Umbo::Pool::GetPool(Umbo::PoolList::DriftOrb, { 0, 1, 0 }, platform::Quaternion::identity());
    EXPECT_NE(orb.gameObject().getComponent<platform::SpriteRenderer>(), nullptr);
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);
}
