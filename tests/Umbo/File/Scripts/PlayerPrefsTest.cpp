// tests/Umbo/File/Scripts/PlayerPrefsTest.cpp
#include "Umbo/File/Scripts/PlayerPrefs.h"

#include "Umbo/File/Scripts/Device.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// The storage settings with the Info flag for the test's lifetime.
class InfoLogs {
public:
    // A static-like guard: the setting lives on the one Device instance, so the flag holds for all
    // code that runs until the destructor. Declare it after the harness, as both users do, so that
    // it is undone first.
    InfoLogs() { Umbo::Device::instance().logType = Umbo::LogType::Info; }
    // Writes a value-initialised LogType and not the value found at construction. With two guards
    // nested, the end of the inner one would already drop the Info flag for the outer one.
    ~InfoLogs() { Umbo::Device::instance().logType = Umbo::LogType {}; }
};

// Fills the two lists by hand, because InitKey adds a key only when it is absent and so could not
// produce the repeated "k".
Umbo::PrefsType::IntPrefs twice()
{
    Umbo::PrefsType::IntPrefs map;
    map.Keys = { "k", "k" };
    map.Values = { 1, 2 };
    return map;
}

} // namespace

TEST(KeyValuePair, TreatsRepeatedKeysAsDocumented)
{
    auto map = twice();
    // A read stops at the first match, so the 2 stored under the second "k" is out of reach.
    EXPECT_EQ(map["k"], 1);
    // Unlike the read, a write goes to each entry with the key: { 1, 2 } becomes { 9, 9 }.
    map.set("k", 9);
    EXPECT_EQ(map.Values, (std::vector<int> { 9, 9 }));
    // Removes a single entry per call, so one of the two is left and the key still counts as
    // present.
    map.Delete("k");
    EXPECT_EQ(map.Keys.size(), 1u);
    EXPECT_TRUE(map.HasKey("k"));

    // set never adds an entry. An unknown key is passed over in silence, while reading it throws.
    map.set("missing", 3);
    EXPECT_EQ(map.Keys, (std::vector<std::string> { "k" }));
    EXPECT_THROW(map["missing"], platform::KeyNotFoundError);
    // Keys are compared with case, so "K" does not match the "k" that is left.
    EXPECT_FALSE(map.HasKey("K"));
}

TEST(KeyValuePair, InitKeyAddsOnceAndLogsOnce)
{
    support::EngineHarness harness;
    auto& log = harness.log();
    InfoLogs const info;
    Umbo::PrefsType::StringPrefs map;
    map.InitKey("Key", "a");
    map.InitKey("Key", "b");
    map.InitKey("key", "c");
    EXPECT_EQ(map.Values, (std::vector<std::string> { "a", "c" }));
    // Two lines for three calls: "Key" and "key" are different keys and each is created once. The
    // repeated "Key" neither logs nor replaces "a" with "b".
    EXPECT_EQ(log.count(platform::LogLevel::Info), 2u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "[PlayerPrefs]Created key [Key]"));
    map.Clear();
    EXPECT_TRUE(map.Keys.empty() && map.Values.empty());
}

TEST(KeyValuePair, UnevenListsFailWithoutChangingTheMap)
{
    Umbo::PrefsType::IntPrefs map;
    // Key "b" sits at index 1, where the values list has no element, while "a" at index 0 still
    // has its partner.
    map.Keys = { "a", "b" };
    map.Values = { 1 };
    EXPECT_EQ(map["a"], 1);
    EXPECT_THROW(map["b"], platform::ArgumentOutOfRangeError);
    EXPECT_THROW(map.set("b", 2), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(map.Delete("b"), platform::ArgumentOutOfRangeError);
    // Delete has to fail before it touches either list. If it took the key out first and then
    // threw on the value, the size here would be 1.
    EXPECT_EQ(map.Keys.size(), 2u);
}

TEST(PlayerPrefs, GetStoresTheDefaultAndSetReplaces)
{
    support::EngineHarness harness;
    InfoLogs const info;
    Umbo::PlayerPrefs::DeleteAll();
    // DeleteAll leaves the Quaternion map alone, as the end of this test shows, so that map is
    // emptied separately to start from a known state.
    Umbo::PlayerPrefs::instance().Quaternion.Clear();
    harness.log().clear();

    EXPECT_EQ(Umbo::PlayerPrefs::GetInt("a", 5), 5);
    // The first call stored its default, so 5 is now the saved value and the new default of 7 is
    // ignored.
    EXPECT_EQ(Umbo::PlayerPrefs::GetInt("a", 7), 5);
    // Here the key does not exist yet. The static setter creates it, which the log line below
    // proves, whereas set on a bare map would have done nothing.
    Umbo::PlayerPrefs::SetInt("b", 3);
    EXPECT_EQ(Umbo::PlayerPrefs::GetInt("b", 0), 3);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Info, "[PlayerPrefs]Created key [b]"));
    Umbo::PlayerPrefs::SetString("s", "x");
    EXPECT_EQ(Umbo::PlayerPrefs::GetString("s", "y"), "x");
    Umbo::PlayerPrefs::SetBool("f", true);
    EXPECT_TRUE(Umbo::PlayerPrefs::GetBool("f", false));
    EXPECT_EQ(Umbo::PlayerPrefs::GetFloat("g", 1.5f), 1.5f);

    auto& store = Umbo::PlayerPrefs::instance();
    // These two maps are filled through the store itself. The static HasKey does not look into
    // either of them, so both checks below are false although the keys exist.
    store.Color32.InitKey("c32", {});
    store.Quaternion.InitKey("q", {});
    EXPECT_FALSE(Umbo::PlayerPrefs::HasKey("c32"));
    EXPECT_FALSE(Umbo::PlayerPrefs::HasKey("q"));
    // DeleteKey does reach Color32 even though HasKey does not report it. Quaternion is reached by
    // neither DeleteKey nor DeleteAll, so "q" outlives both.
    Umbo::PlayerPrefs::DeleteKey("c32");
    Umbo::PlayerPrefs::DeleteKey("q");
    EXPECT_TRUE(store.Color32.Keys.empty());
    EXPECT_TRUE(store.Quaternion.HasKey("q"));
    Umbo::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.Quaternion.HasKey("q"));
    EXPECT_FALSE(Umbo::PlayerPrefs::HasKey("a"));
}

TEST(PlayerPrefs, SaveFileHoldsEveryMapAsKeysAndValues)
{
    support::EngineHarness harness;
    auto store = Umbo::File::Open<Umbo::PlayerPrefs>("");
    store->Int.InitKey("i", 1);
    store->Vector2.InitKey("v", { 1, 2 });
    store->Color32.InitKey("c", { 1, 2, 3, 4 });
    store->Quaternion.InitKey("q", {});
    // A sprite is a live object that the file cannot carry: its key is written with the value
    // null, and it reads back as a null pointer.
    store->Sprite.InitKey("s", std::make_shared<platform::Sprite>("pic", platform::Vector2 { 4, 4 }));
    Umbo::File::Save(*store);

    std::ifstream in(harness.dataFolder() / "(Umbo.PlayerPrefs).qd");
    std::string const text((std::istreambuf_iterator<char>(in)), {});
    // The whole text is compared, so the order of the maps, the empty ones and the number format
    // are all part of the contract. Floats keep a decimal (1.0), Color32 channels are whole
    // numbers, and a default quaternion has w = 1.0.
    EXPECT_EQ(text,
        R"({"Int":{"Keys":["i"],"Values":[1]},"String":{"Keys":[],"Values":[]},"Float":{"Keys":[],"Values":[]},)"
        R"("Bool":{"Keys":[],"Values":[]},"Quaternion":{"Keys":["q"],"Values":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0}]},)"
        R"("Vector2":{"Keys":["v"],"Values":[{"x":1.0,"y":2.0}]},"Vector3":{"Keys":[],"Values":[]},)"
        R"("Sprite":{"Keys":["s"],"Values":[null]},"Color":{"Keys":[],"Values":[]},)"
        R"("Color32":{"Keys":["c"],"Values":[{"r":1,"g":2,"b":3,"a":4}]}})");

    // Nothing fills the maps again after the restart, so the values checked below must have come
    // from the save file.
    harness.restart();
    auto again = Umbo::File::Open<Umbo::PlayerPrefs>("");
    EXPECT_EQ(again->Int["i"], 1);
    EXPECT_EQ(again->Vector2["v"], platform::Vector2(1, 2));
    EXPECT_EQ(again->Color32["c"], platform::Color32(1, 2, 3, 4));
    EXPECT_EQ(again->Sprite["s"], nullptr);
}
