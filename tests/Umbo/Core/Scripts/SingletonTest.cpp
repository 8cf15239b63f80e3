// tests/Umbo/Core/Scripts/SingletonTest.cpp
#include "Umbo/Core/Scripts/Singleton.h"
#include "Umbo/Core/Scripts/ManagerSingleton.h"
#include "Umbo/Core/Scripts/ScriptableSingleton.h"
#include "Umbo/Core/Scripts/Scripton.h"
#include "Umbo/Core/Scripts/SettingsAssets.h"
#include "Umbo/File/Scripts/Device.h"

#include "platform/core/SceneRegistry.h"
#include "platform/core/Scenes.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Drives several kinds of shared instance through a harness engine: components that claim a static
// instance when they wake, one that creates its own object on demand, and settings objects looked
// up by short type name. The tests pin which duplicate wins, what outlives a scene load, when
// initialisation logs, and what stands in for a missing or damaged asset.
class Manager final : public Umbo::ManagerSingleton<Manager> { };
class Latest final : public Umbo::Singleton<Latest> { };

class Relay final : public Umbo::Scripton<Relay> {
public:
    PLATFORM_TYPE_NAME(Relay, "Probe.Relay")
};

class Settings final : public Umbo::ScriptableSingleton<Settings> {
public:
    // The short name drops both the namespace and the outer type: Probe.Outer+Settings is looked
    // up as Settings.
    PLATFORM_TYPE_NAME(Settings, "Probe.Outer+Settings")
    int value { 1 };
};

class Fallback final : public Umbo::ScriptableSingleton<Fallback> {
public:
    PLATFORM_TYPE_NAME(Fallback, "Probe.Fallback")
    int value { 5 };
};

class Damaged final : public Umbo::ScriptableSingleton<Damaged> {
public:
    PLATFORM_TYPE_NAME(Damaged, "Probe.Damaged")
    int value { 3 };
};
// Boost.Describe exposes just the members listed here, so value must be named for JSON text to
// reach it.
BOOST_DESCRIBE_STRUCT(Damaged, (), (value))

constexpr char blueInitialized[] = "<color=#0000ffff>----------Settings---------- Initialized</color>";

} // namespace

TEST(ManagerSingleton, FirstWakeWinsAndSurvivesSceneLoads)
{
    support::EngineHarness harness;
    platform::Scenes::registry().add("Level", [] {
        platform::GameObject::create("first")->addComponent<Manager>();
        platform::GameObject::create("second")->addComponent<Manager>();
    });
    platform::Scenes::load("Level");
    // The step gives the losing copy a frame to destroy itself before the objects are counted.
    harness.stepFrames(1);
    ASSERT_TRUE(Manager::instance.alive());
    EXPECT_EQ(Manager::instance->gameObject().name(), "first");
    // A copy of the handle lets the check after the second load tell the surviving instance from a
    // new one with the same name.
    auto const winner = Manager::instance;
    EXPECT_EQ(platform::Component::findObjectsOfType<Manager>().size(), 1u);

    // Loading the scene again: the surviving instance stays, the new copies destroy themselves.
    platform::Scenes::load("Level");
    harness.stepFrames(1);
    EXPECT_TRUE(winner == Manager::instance);
    EXPECT_EQ(platform::Component::findObjectsOfType<Manager>().size(), 1u);
}

// Each wake takes over the instance, so the object created last wins. Nothing carries it across
// loads: the empty scene B ends it, and the static handle then reports that it is no longer alive.
TEST(Singleton, LastWakeWinsAndEndsWithItsScene)
{
    support::EngineHarness harness;
    platform::Scenes::registry().add("A", [] {
        platform::GameObject::create("one")->addComponent<Latest>();
        platform::GameObject::create("two")->addComponent<Latest>();
    });
    platform::Scenes::registry().add("B", [] {});
    platform::Scenes::load("A");
    ASSERT_TRUE(Latest::instance.alive());
    EXPECT_EQ(Latest::instance->gameObject().name(), "two");
    platform::Scenes::load("B");
    harness.stepFrames(1);
    EXPECT_FALSE(Latest::instance.alive());
}

// Init on a live relay adds no log line. Once the object is destroyed, Init has to create a new
// one, and that creation is logged.
TEST(Scripton, CreatesItsPersistentObjectOnFirstUse)
{
    support::EngineHarness harness;
    Relay& first = Relay::instance(); // Before Init: silent.
    EXPECT_EQ(first.gameObject().name(), "----------Relay----------");
    EXPECT_TRUE(first.gameObject().survivesSceneLoads());
    Relay::Init();
    EXPECT_EQ(harness.log().count(platform::LogLevel::Info), 0u);

    platform::Component::destroy(first.gameObject());
    harness.stepFrames(1);
    Relay::Init();
    EXPECT_TRUE(harness.log().contains(
        platform::LogLevel::Info, "<color=#0000ffff>----------Relay---------- Initialized.</color>"));
    // _instance is read directly here, because instance() would create a missing object and so
    // hide an Init that made none.
    EXPECT_TRUE(Relay::_instance.alive());
    EXPECT_EQ(Relay::instance().gameObject().name(), "----------Relay----------");
}

TEST(ScriptableSingleton, LoadsByShortNameAndInitialisesOnce)
{
    support::EngineHarness harness;
    auto& log = harness.log();
    EXPECT_EQ(Settings::resourceName(), "Settings");
    auto asset = std::make_shared<Settings>();
    asset->value = 7;
    // The provider answers to one path alone. A lookup by the full type name would get null, and
    // the address check below would fail.
    Settings::resources().registerProvider<Settings>(
        [asset](std::string const& path) { return path == "Settings" ? asset : nullptr; });
    EXPECT_EQ(&Settings::instance(), asset.get());
    EXPECT_EQ(Settings::instance().Nickname(), "----------Settings----------");

    Settings::Init();
    // The first call sets IsInitialized, so the second does nothing and the log keeps a single
    // line.
    Settings::Init();
    EXPECT_TRUE(Settings::IsInitialized);
    ASSERT_EQ(log.count(platform::LogLevel::Info), 1u);
    EXPECT_EQ(log.entries().front().text, blueInitialized);
}

// No provider is registered for this type, so the lookup fails and a default-built object takes
// the asset's place. It is kept: the second call returns the same address and logs no second
// error.
TEST(ScriptableSingleton, MissingAssetGivesLoggedDefaults)
{
    support::EngineHarness harness;
    auto& log = harness.log();
    Fallback& settings = Fallback::instance();
    EXPECT_EQ(settings.value, 5);
    EXPECT_EQ(&Fallback::instance(), &settings);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "\"Fallback\" is missing"));
}

TEST(SettingsAssets, ShippedStorageSettingsReadOverTheDefaults)
{
    support::EngineHarness harness;
    auto& log = harness.log();
    // Registration has to come before the first instance() call, which looks the asset up and
    // keeps the result.
    Umbo::SettingsAssets::registerJson<Umbo::Device>(std::string(RHYTHM_SOURCE_DIR) + "/content/assets");
    auto const& device = Umbo::Device::instance();
    EXPECT_EQ(device.name(), "Device");
    EXPECT_EQ(device.logType, Umbo::LogType::Error);
    EXPECT_EQ(device.saveEvent, Umbo::SaveEvent::OnPause);
    EXPECT_FALSE(device.encrypt);
    EXPECT_EQ(device.viKey, "1110001110001110");
    // An AES initialisation vector is one block of 16 bytes. The stored text has 16 characters and
    // passes; the next one has 15 and fails.
    EXPECT_TRUE(device.VIKeyVal(device.viKey));
    EXPECT_FALSE(device.VIKeyVal("111000111000111"));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

// The file exists but holds text where an int belongs. Two errors follow, one from the reader
// about the file and one from the lookup about the asset, and value keeps its default 3.
TEST(SettingsAssets, DamagedFileIsLoggedAndGivesTheDefaults)
{
    support::EngineHarness harness;
    {
        // The stream closes at the end of this block, so the text is on disk before the reader
        // opens the file.
        std::ofstream out(harness.dataFolder() / "Damaged.json");
        out << R"({"value":"seven"})";
    }
    Umbo::SettingsAssets::registerJson<Damaged>(harness.dataFolder().string());
    EXPECT_EQ(Damaged::instance().value, 3);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "Damaged.json can't be read"));
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "\"Damaged\" is missing"));
}
