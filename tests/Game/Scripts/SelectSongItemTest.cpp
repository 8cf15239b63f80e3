// Song tiles over the home screen: controls by unlock state, title colours, selecting, playing and
// unlocking through the simulated mediation.
#include "Game/Scripts/SelectSongItem.h"

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "tests/Game/Scripts/HomeFixture.h"

#include <gtest/gtest.h>

namespace {

// A grey that differs from both colours the tiles apply, so a title nobody has recoloured can be
// told from one set to white or green.
constexpr platform::Color authored { 0.5f, 0.5f, 0.5f, 1 };
constexpr platform::Color green { 0, 1, 0, 1 };
constexpr platform::Color white { 1, 1, 1, 1 };

// The home screen on a fresh launch's unlocks, the advertisement manager, and a few tiles.
struct SongTiles {
    hometest::HomeFixture home;
    std::map<int, SelectSongItem*> tiles;

    // The hub is reset before home.start(), as a later reset could drop what the home screen
    // registers there. The ad policy is in place before the manager is first requested.
    explicit SongTiles(std::string const& policy = "default")
    {
        auto chosen = platform::AdPolicy::named(policy);
        EXPECT_TRUE(chosen);
        platform::Services::adMediation().setPolicy(*chosen);
        platform::SignalHub::reset();
        home.start();
        QueltaSDK::Advertising::IronSourceManager::Instance();
        // Covers both states: 55 and 56 are unlocked at first launch, 12 and 5 are locked.
        for (int id : { 55, 56, 12, 5 })
            tiles[id] = &make(id);
        home.engine().stepSeconds(1.5); // The manager's first frame; the interstitial has loaded.
    }

    // Creates a tile with a title and two control objects while it is inactive, and activates it
    // only when all references are set, so its first drawing finds them.
    SelectSongItem& make(int id)
    {
        auto tile = platform::GameObject::create("Song_" + std::to_string(id));
        tile->setActive(false);
        tile->addComponent<platform::Button>();
        auto& item = tile->addComponent<SelectSongItem>();
        item.index = id;
        auto title = platform::GameObject::create("Title");
        title->transform().setParent(&tile->transform());
        item.txtSongName = title->addComponent<platform::Text>();
        item.txtSongName->setColor(authored);
        for (auto* control : { &item.btnPlay, &item.btnUnlock }) {
            auto object = platform::GameObject::create("Control");
            object->transform().setParent(&tile->transform());
            *control = *object;
        }
        tile->setActive(true);
        return item;
    }

    // at() throws for an id that was not built, where operator[] would insert a null pointer.
    SelectSongItem& tile(int id) { return *tiles.at(id); }
    bool playShown(int id) { return tile(id).btnPlay->activeSelf(); }
    bool unlockShown(int id) { return tile(id).btnUnlock->activeSelf(); }
    platform::Color title(int id) { return tile(id).txtSongName->color(); }
    // Goes through the button rather than calling a handler, so the tests also cover how the tile
    // binds its click.
    void click(int id) { tile(id).getComponent<platform::Button>()->click(); }
};

} // namespace

TEST(SelectSongItem, FirstLaunchShowsPlayOnlyOnTheTwoUnlockedSongs)
{
    SongTiles list;
    for (auto const& [id, tile] : list.tiles) {
        SCOPED_TRACE(id);
        bool const unlocked = id == 55 || id == 56;
        EXPECT_EQ(list.playShown(id), unlocked);
        EXPECT_EQ(list.unlockShown(id), !unlocked);
    }
    // Song 55 is the current one and gets the highlight. Song 56 is unlocked too but keeps its
    // authored colour, so being unlocked alone does not recolour a title.
    EXPECT_EQ(list.title(55), green);
    EXPECT_EQ(list.title(56), authored);
    EXPECT_EQ(list.title(12), authored);
}

TEST(SelectSongItem, ClickSelectsOnceWithoutScrollAndRecolours)
{
    SongTiles list;
    // Shown and hidden again and again: the click stays bound once.
    for (int i = 0; i < 3; ++i) {
        // Each round hides and shows the tile. If showing it added another listener every time,
        // the single click below would produce several signals.
        list.tile(56).gameObject().setActive(false);
        list.tile(56).gameObject().setActive(true);
    }
    // Drops the signals sent during start-up, so the list compared next holds the click's signal
    // alone.
    list.home.songSignals.clear();
    list.click(56);
    // The false is the scroll flag: a song chosen by its tile must not move the list.
    EXPECT_EQ(list.home.songSignals, (std::vector<std::pair<int, bool>> { { 56, false } }));
    EXPECT_EQ(GameParameter::songId, 56);
    EXPECT_TRUE(list.home.source->isPlaying());
    EXPECT_EQ(list.title(56), green);
    // After a song change an unlocked tile that is not current turns white, while locked song 12
    // keeps the authored grey.
    EXPECT_EQ(list.title(55), white);
    EXPECT_EQ(list.title(12), authored);

    // A locked tile ignores the click.
    list.click(12);
    EXPECT_EQ(list.home.songSignals.size(), 1u);
    EXPECT_EQ(GameParameter::songId, 56);
}

TEST(SelectSongItem, PlayEntersTheRoundAndPausePausesTheMusic)
{
    SongTiles list;
    list.click(55);
    ASSERT_TRUE(list.home.source->isPlaying());
    // Song 55 is playing, yet the pause is sent through the tile of 56: it acts on the shared
    // music source, whichever tile it comes from.
    list.tile(56).OnPauseClick();
    EXPECT_FALSE(list.home.source->isPlaying());
    // Playing from a tile that is not the current song must first select it, so the round starts
    // with 56 and not with 55.
    list.tile(56).OnPlayClick();
    EXPECT_EQ(GameParameter::songId, 56);
    EXPECT_EQ(list.home.graph->currentStateName(), "PlayState");
    EXPECT_EQ(list.home.songSignals.back(), (std::pair<int, bool> { 56, false }));
}

// Runs the unlock of song 12 under four ad policies. Either kind of completed ad unlocks it; a
// video closed early leaves a log entry but no unlock, and with no ad there is no log either.
TEST(SelectSongItem, RewardUnlocksForGoodWithTheCurrentSongAsLevel)
{
    struct Case {
        char const* policy;
        bool unlocked;
    };
    constexpr Case cases[] = {
        { "default", true },
        { "interstitial only", true },
        { "closed before reward", false },
        { "none", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.policy);
        SongTiles list(c.policy);
        list.tile(12).OnUnlockClick();
        list.home.engine().stepSeconds(3);
        EXPECT_EQ(list.playShown(12), c.unlocked);
        EXPECT_EQ(list.unlockShown(12), !c.unlocked);
        EXPECT_EQ(SelectSongItem::IsUnlocked(12), c.unlocked);
        auto const logs = sdktest::traced(list.home.sdk.log(), "Hublo.CSAdLog");
        ASSERT_EQ(logs.size(), std::string(c.policy) == "none" ? 0u : 1u);
        if (!logs.empty()) {
            EXPECT_EQ(logs[0]["adWhere"], "unlock_song_Song 12");
            // The level is the song that was current at the click, 55, and not the song being
            // unlocked, 12.
            EXPECT_EQ(logs[0]["level"], 55);
        }
        // The remaining steps need an unlocked tile, since a locked one ignores the click.
        if (!c.unlocked)
            continue;
        // No signal, no change of song, no recolouring until the next song change.
        EXPECT_EQ(GameParameter::songId, 55);
        EXPECT_EQ(list.title(12), authored);
        // The tile that was locked now accepts the click, which makes 12 the current song and
        // triggers the recolouring that the unlock itself left out.
        list.click(12);
        EXPECT_EQ(list.title(12), green);
        EXPECT_EQ(list.title(55), white);
    }
}
