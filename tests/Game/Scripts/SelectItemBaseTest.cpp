// The character, note-skin and effect tiles: views, selection, and unlocks through the simulated
// mediation with their placements and levels in the ad logs.
#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/SelectCharSkinItem.h"
#include "Game/Scripts/SelectEffectItem.h"
#include "Game/Scripts/SelectNoteSkinItem.h"
#include "platform/core/Preferences.h"
#include "platform/core/SignalHub.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/1QueltaSDK/SdkHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Kind { Char, Note, Effect };

// One kind's tiles on a fresh launch's preferences, with the advertisement manager started.
class Tiles {
public:
    // Puts the static game state into a first-launch condition before any tile exists, because
    // earlier tests and earlier passes of a loop leave their values in it. The sdk member is
    // constructed before this body runs, so the policy can be set on the mediation here. The
    // policy name must be one that AdPolicy::named knows, since the result is dereferenced right
    // after a non-fatal check.
    explicit Tiles(Kind kind, std::string const& policy = "default")
        : m_kind(kind)
    {
        // The hub is reached statically and outlives each Tiles, while the listener added below is
        // bound to this object. Resetting comes first, so that countUpdates starts from a hub
        // without this fixture's listener and ends up with exactly one.
        platform::SignalHub::reset();
        auto chosen = platform::AdPolicy::named(policy);
        EXPECT_TRUE(chosen);
        platform::Services::adMediation().setPolicy(*chosen);
        GameParameter::CHAR_ID = GameParameter::NOTE_ID = 0;
        // Effects are numbered from -1, so the default effect is -1 and not 0; its preference key
        // below is therefore "effect_-1".
        GameParameter::EFFECT_ID = -1;
        // Each counter starts at 1 because the default item of its kind counts as unlocked; one
        // unlock in a test must therefore give 2.
        GameParameter::unlockedCharSkin = GameParameter::unlockedNoteSkin = GameParameter::unlockedEffectSkin
            = 1;
        platform::Preferences::setInt("char_0", 1);
        platform::Preferences::setInt("note_0", 1);
        platform::Preferences::setInt("effect_-1", 1);
        platform::SignalHub::get<UpdateUnlockCount>().addListener(*this, &Tiles::countUpdate);
        QueltaSDK::Advertising::IronSourceManager::Instance();
        // The ranges come out as 0 to 32 for characters, 0 to 14 for notes and -1 to 7 for
        // effects. The last values must agree with the kinds table further down.
        int const first = kind == Kind::Effect ? -1 : 0;
        int const count = kind == Kind::Char ? 33 : kind == Kind::Note ? 15 : 9;
        for (int index = first; index < first + count; ++index)
            tiles.push_back(&make(index));
        sdk.engine().stepSeconds(1.5); // The manager's first frame; the interstitial has loaded.
    }

    // Turns an item index into a vector position by subtracting the first tile's index. Effect 4
    // sits at 4 - (-1) = 5, note 3 at 3 - 0 = 3. The access is unchecked, so the index must lie in
    // the range the constructor built.
    SelectItemBase& tile(int index) { return *tiles[static_cast<std::size_t>(index - tiles.front()->index)]; }
    platform::Image& image(int index)
    {
        return *images[static_cast<std::size_t>(index - tiles.front()->index)];
    }
    bool borderShown(int index) { return tile(index).border->gameObject().activeSelf(); }
    bool unlockShown(int index) { return tile(index).btnUnlock->gameObject().activeSelf(); }
    // Reads the button on the tile's own object, which selects the item; the unlock button sits on
    // a child object and is covered by unlockShown.
    bool selectable(int index) { return tile(index).getComponent<platform::Button>()->interactable(); }
    int selection() const { return *kindOf().selection; }
    int counter() const { return *kindOf().counter; }
    // Gives the selection, counter and preference key that belong to the kind under test, so the
    // tests can run unchanged over all three. Effect leaves the switch and reaches the final
    // return, which gives every path a value.
    SelectItemKind const& kindOf() const
    {
        switch (m_kind) {
        case Kind::Char:
            return SelectCharSkinItem::Kind();
        case Kind::Note:
            return SelectNoteSkinItem::Kind();
        case Kind::Effect:
            break;
        }
        return SelectEffectItem::Kind();
    }

    sdktest::SdkHarness sdk;
    std::vector<SelectItemBase*> tiles;
    std::vector<platform::Image*> images;
    int countUpdates { 0 };

private:
    // The three tile types name their image field differently, so the caller passes a pointer to
    // that member. The image assigned is the last one in images, which means make has to push it
    // before calling this.
    template <class T>
    SelectItemBase& makeOf(platform::GameObject& object, platform::Ref<platform::Image> T::*img)
    {
        auto& tile = object.addComponent<T>();
        tile.*img = *images.back();
        return tile;
    }

    // Builds one tile with its border and unlock button as children. The object stays inactive
    // while components are added and fields are set, and is activated last, so the tile goes live
    // with its index and references already in place.
    SelectItemBase& make(int index)
    {
        auto object = platform::GameObject::create("Tile_" + std::to_string(index));
        object->setActive(false);
        object->addComponent<platform::Button>();
        // images grows in step with tiles, one entry per call, which is why image() can use the
        // same index arithmetic as tile().
        images.push_back(&object->addComponent<platform::Image>());
        auto border = platform::GameObject::create("Border");
        border->transform().setParent(&object->transform());
        auto unlock = platform::GameObject::create("BtnUnlock");
        unlock->transform().setParent(&object->transform());
        SelectItemBase* tile = nullptr;
        switch (m_kind) {
        case Kind::Char:
            tile = &makeOf(*object, &SelectCharSkinItem::imgChar);
            break;
        case Kind::Note:
            tile = &makeOf(*object, &SelectNoteSkinItem::imgNote);
            break;
        case Kind::Effect:
            tile = &makeOf(*object, &SelectEffectItem::imgEfect);
            break;
        }
        tile->index = index;
        tile->border = border->addComponent<platform::Image>();
        tile->btnUnlock = unlock->addComponent<platform::Button>();
        object->setActive(true);
        return *tile;
    }

    void countUpdate() { ++countUpdates; }

    Kind m_kind;
};

struct KindCase {
    char const* name;
    Kind kind;
    int first; // The item selected at first launch.
    int last;
    char const* placement; // For the last item.
    int level;
};

// Each row uses the last index of its range, so an off-by-one in the item count shows up here. The
// first column of numbers is also what the selection falls back to in the second half of the
// reward test.
constexpr KindCase kinds[] = {
    { "character skins", Kind::Char, 0, 32, "unlock_char_32", 88 },
    { "note skins", Kind::Note, 0, 14, "unlock_note_14", 103 },
    { "effects", Kind::Effect, -1, 7, "unlock_effect_7", 111 },
};

} // namespace

TEST(SelectItemBase, FirstLaunchShowsOnlyTheDefaultUnlockedAndSelected)
{
    for (auto const& c : kinds) {
        SCOPED_TRACE(c.name);
        Tiles tiles(c.kind);
        for (auto* tile : tiles.tiles) {
            SCOPED_TRACE(tile->index);
            bool const isDefault = tile->index == c.first;
            EXPECT_EQ(tiles.unlockShown(tile->index), !isDefault);
            EXPECT_EQ(tiles.selectable(tile->index), isDefault);
            EXPECT_EQ(tiles.borderShown(tile->index), isDefault);
            // The default item is drawn in its own colours by a white tint; a locked one becomes a
            // black silhouette at half opacity.
            auto const colour = tiles.image(tile->index).color();
            EXPECT_EQ(colour, isDefault ? platform::Color(1, 1, 1, 1) : platform::Color(0, 0, 0, 0.5f));
        }
    }
}

// Follows one unlock from the click to the redraw. The ad log is written as soon as the ad is
// shown, whereas the unlock, the selection and the counter change only after the video has closed,
// so the checks are split around the time step.
TEST(SelectItemBase, RewardUnlocksSelectsRedrawsAndCounts)
{
    for (auto const& c : kinds) {
        SCOPED_TRACE(c.name);
        Tiles tiles(c.kind);
        tiles.tile(c.last).OnUnlockClick();
        auto const logs = sdktest::traced(tiles.sdk.log(), "Hublo.CSAdLog");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["type"], "RewardedVideo");
        EXPECT_EQ(logs[0]["adWhere"], c.placement);
        EXPECT_EQ(logs[0]["level"], c.level);
        EXPECT_TRUE(tiles.unlockShown(c.last)); // Nothing until the video closes.

        tiles.sdk.engine().stepSeconds(2.5);
        EXPECT_EQ(platform::Preferences::getInt(tiles.tile(c.last).unlockKey()), 1);
        EXPECT_EQ(tiles.selection(), c.last);
        EXPECT_EQ(platform::Preferences::getInt(tiles.kindOf().selectionKey), c.last);
        EXPECT_FALSE(tiles.unlockShown(c.last));
        EXPECT_TRUE(tiles.selectable(c.last));
        EXPECT_TRUE(tiles.borderShown(c.last));
        EXPECT_FALSE(tiles.borderShown(c.first)); // Every tile of the kind redrew.
        // One from first launch plus the item just unlocked.
        EXPECT_EQ(tiles.counter(), 2);
        EXPECT_EQ(tiles.countUpdates, 1);

        // Selecting back changes no counter.
        tiles.tile(c.first).OnSelectClick();
        EXPECT_EQ(tiles.selection(), c.first);
        EXPECT_TRUE(tiles.borderShown(c.first));
        EXPECT_FALSE(tiles.borderShown(c.last));
        EXPECT_EQ(tiles.counter(), 2);
        EXPECT_EQ(tiles.countUpdates, 1);
    }
}

TEST(SelectItemBase, UnlockOutcomesFollowTheMediation)
{
    struct OutcomeCase {
        char const* policy;
        bool unlocked;
        char const* adType; // Of the ad log; empty when nothing was shown.
    };
    // A video closed early is still logged but unlocks nothing, an interstitial shown in place of
    // a video does unlock, and with no ad at all there is neither a log nor an unlock.
    constexpr OutcomeCase outcomes[] = {
        { "closed before reward", false, "RewardedVideo" },
        { "interstitial only", true, "Interstitial" },
        { "none", false, "" },
    };
    for (auto const& c : outcomes) {
        SCOPED_TRACE(c.policy);
        Tiles tiles(Kind::Note, c.policy);
        tiles.tile(3).OnUnlockClick();
        tiles.sdk.engine().stepSeconds(3);
        EXPECT_EQ(tiles.tile(3).isUnlocked(), c.unlocked);
        EXPECT_EQ(tiles.unlockShown(3), !c.unlocked);
        // Without an unlock the first-launch state must survive: note 0 selected and a counter of
        // 1.
        EXPECT_EQ(tiles.selection(), c.unlocked ? 3 : 0);
        EXPECT_EQ(tiles.counter(), c.unlocked ? 2 : 1);
        auto const logs = sdktest::traced(tiles.sdk.log(), "Hublo.CSAdLog");
        ASSERT_EQ(logs.size(), std::string(c.adType).empty() ? 0u : 1u);
        // The size assertion also passes for zero entries, so this guard keeps logs[0] from being
        // read on an empty list.
        if (!logs.empty()) {
            EXPECT_EQ(logs[0]["type"], c.adType);
            EXPECT_EQ(logs[0]["adWhere"], "unlock_note_3");
            // The level moves with the item index: 92 for note 3 here and 103 for note 14 in the
            // kinds table are both 89 above it.
            EXPECT_EQ(logs[0]["level"], 92);
        }
    }
}

TEST(SelectItemBase, OnlyExactlyOneUnlocks)
{
    Tiles tiles(Kind::Char);
    // The tiles were drawn before these writes, so UpdateView has to be called by hand. A stored 2
    // must count as locked, which rules out a plain non-zero test.
    platform::Preferences::setInt("char_5", 2);
    platform::Preferences::setInt("char_6", 1);
    for (int index : { 5, 6 })
        tiles.tile(index).UpdateView();
    EXPECT_TRUE(tiles.unlockShown(5));
    EXPECT_FALSE(tiles.selectable(5));
    EXPECT_FALSE(tiles.unlockShown(6));
}

TEST(SelectItemBase, ASecondRewardForTheSameItemCountsNothing)
{
    Tiles tiles(Kind::Effect);
    // Calls the reward handler directly, with no ad involved. The first call takes the counter
    // from 1 to 2 and sends one update; the second finds effect 4 already unlocked and must add
    // nothing.
    tiles.tile(4).RewardedVideoAdRewardedEvent();
    tiles.tile(4).RewardedVideoAdRewardedEvent();
    EXPECT_EQ(tiles.selection(), 4);
    EXPECT_EQ(tiles.counter(), 2);
    EXPECT_EQ(tiles.countUpdates, 1);
}
