// Resources: providers per type, caching by path, folder listing and content-folder overrides.
#include "platform/data/Resources.h"

#include "platform/data/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// source records which provider made the object, which the tests use to tell built-in, late and
// file-based clips apart.
struct Clip {
    std::string name;
    std::string source;
};

// A second type, so the tests can show that providers belong to a type and not just to a path.
struct Sprite {
    std::string name;
};

} // namespace

TEST(Resources, LoadsThroughProvidersAndCachesTheObject)
{
    platform::Resources resources;
    int calls = 0;
    // The return type is spelled out because the two branches return different types, nullptr and
    // a shared_ptr.
    resources.registerProvider<Clip>([&](std::string const& path) -> std::shared_ptr<Clip> {
        ++calls;
        if (!path.starts_with("Music/"))
            return nullptr;
        // Drops the six characters of "Music/", leaving "Wake Up Call".
        return std::make_shared<Clip>(Clip { path.substr(6), "built-in" });
    });
    auto first = resources.load<Clip>("Music/Wake Up Call");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Wake Up Call");
    EXPECT_EQ(resources.load<Clip>("Music/Wake Up Call"), first); // The identical object.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(resources.load<Clip>("Prefabs/Bramble"), nullptr);
    // A Clip is cached under this very path, yet asking for another type must not find it.
    EXPECT_EQ(resources.load<Sprite>("Music/Wake Up Call"), nullptr); // No provider for the type.

    // A later provider is asked about misses, since misses are not cached.
    resources.registerProvider<Clip>([](std::string const& path) {
        return std::make_shared<Clip>(Clip { path, "late" });
    });
    auto late = resources.load<Clip>("Prefabs/Bramble");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->source, "late");

    resources.clearCache();
    // `first` still holds the old clip, so the new one cannot reuse its address and the comparison
    // is reliable.
    EXPECT_NE(resources.load<Clip>("Music/Wake Up Call"), first);
}

TEST(Resources, ListsAFolderInProviderOrder)
{
    platform::Resources resources;
    auto makeSprite = [](std::string const& path) { return std::make_shared<Sprite>(Sprite { path }); };
    // The second function lists the paths in a folder, and the first then makes the object for
    // each path.
    resources.registerProvider<Sprite>(makeSprite, [](std::string const& folder) {
        return folder == "icon" ? std::vector<std::string> { "icon/Bramble_icon", "icon/Ada_icon" }
                                : std::vector<std::string> {};
    });
    resources.registerProvider<Sprite>(makeSprite, [](std::string const& folder) {
        return folder == "icon" ? std::vector<std::string> { "icon/Ada_icon", "icon/Bo_icon" }
                                : std::vector<std::string> {};
    });
    auto icons = resources.loadAll<Sprite>("icon");
    // The two lists give four names, with Ada in both. She appears once, at her first place, and
    // the result is not sorted.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->name, "icon/Bramble_icon");
    EXPECT_EQ(icons[1]->name, "icon/Ada_icon");
    EXPECT_EQ(icons[2]->name, "icon/Bo_icon");
    // Objects made by loadAll are shared with later single loads.
    EXPECT_EQ(resources.load<Sprite>("icon/Ada_icon"), icons[1]);
    EXPECT_TRUE(resources.loadAll<Sprite>("other").empty());
    EXPECT_TRUE(resources.hasProvider<Sprite>());
    resources.clear();
    EXPECT_FALSE(resources.hasProvider<Sprite>());
}

TEST(Resources, ContentFilesOverrideBuiltIns)
{
    auto const folder = std::filesystem::temp_directory_path() / "rhythm-resources-content";
    // The folder's name is fixed, so leftovers of an aborted run are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Music");
    // Four bytes are enough, since the provider below only passes the file's path on and never
    // decodes it.
    ASSERT_TRUE(platform::Files::writeAllText((folder / "Music" / "Coffee Steam.wav").string(), "RIFF"));

    platform::Resources resources;
    EXPECT_EQ(resources.contentFile("Music/Coffee Steam", ".wav"), ""); // No content folder yet.
    resources.setContentFolder(folder.string());
    resources.registerProvider<Clip>([&](std::string const& path) {
        auto file = resources.contentFile(path, ".wav");
        return std::make_shared<Clip>(Clip { path, file.empty() ? "built-in" : file });
    });
    EXPECT_EQ(
        resources.load<Clip>("Music/Coffee Steam")->source, (folder / "Music" / "Coffee Steam.wav").string());
    EXPECT_EQ(resources.load<Clip>("Music/Other")->source, "built-in");
    // With no extension the path names the existing Music folder itself, which must not count as a
    // match.
    EXPECT_EQ(resources.contentFile("Music", ""), ""); // A folder is no file.
    std::filesystem::remove_all(folder);
}
