// The song list screen's scroll positions: on entry, on the music player's song changes (also while
// hidden), never on tile clicks.
#include "Game/Scripts/SelectSongState.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"
#include "tests/Game/Scripts/HomeFixture.h"

#include <gtest/gtest.h>

namespace {

// The home screen (57 songs) and, on a graph of its own, the list and another screen.
struct SongList {
    hometest::HomeFixture home;
    platform::StateGraph* graph { nullptr };
    SelectSongState* list { nullptr };
    platform::ScrollView* scroll { nullptr };

    SongList()
    {
        platform::SignalHub::reset();
        home.start();
        auto& machine = *platform::GameObject::create("ListGraph");
        graph = &machine.addComponent<platform::StateGraph>();
        auto root = platform::GameObject::create("ListRoot");
        root->setActive(false);
        root->addComponent<platform::CanvasGroup>();
        scroll = &root->addComponent<platform::ScrollView>();
        list = &machine.addComponent<SelectSongState>();
        list->m_uiRoot = *root;
        list->scrollRect = *scroll;
        graph->addState("List", list);
        graph->addState("Other");
        graph->setFirstState("Other");
        home.engine().stepFrames(1);
    }

    float position() const { return scroll->verticalNormalizedPosition(); }
};

} // namespace

TEST(SelectSongState, NormalizedPositionFollowsTheDisplayOrder)
{
    SongList screen;
    struct Case {
        int song;
        float position;
    };
    constexpr Case cases[] = {
        { 55, 1 },
        { 56, 1 - 1.0f / 56 },
        { 47, 1 - 2.0f / 56 },
        { 54, 1 - 9.0f / 56 },
        { 0, 1 - 10.0f / 56 },
        { 5, 1 - 15.0f / 56 },
        { 46, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.song);
        EXPECT_FLOAT_EQ(screen.list->GetNormalizedPos(c.song), c.position);
        GameParameter::songId = c.song;
        ASSERT_TRUE(screen.graph->transitionTo("List"));
        EXPECT_FLOAT_EQ(screen.position(), c.position);
        ASSERT_TRUE(screen.graph->transitionTo("Other"));
    }
    EXPECT_NEAR(screen.list->GetNormalizedPos(5), 0.7321f, 1e-4f);
}

TEST(SelectSongState, MusicPlayerChangesScrollAndTileClicksDoNot)
{
    SongList screen;
    platform::Preferences::setInt("0", 1);
    ASSERT_TRUE(screen.graph->transitionTo("List"));
    EXPECT_FLOAT_EQ(screen.position(), 1);
    // Hidden again: the next button still scrolls the list (56 goes on to 0, unlocked).
    ASSERT_TRUE(screen.graph->transitionTo("Other"));
    screen.home.home->OnChangeSongClick(1);
    EXPECT_FLOAT_EQ(screen.position(), 1 - 1.0f / 56);
    screen.home.home->OnChangeSongClick(1);
    EXPECT_EQ(GameParameter::songId, 0);
    EXPECT_FLOAT_EQ(screen.position(), 1 - 10.0f / 56);
    // A tile's signal carries no scroll.
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(55, false);
    EXPECT_FLOAT_EQ(screen.position(), 1 - 10.0f / 56);
}

TEST(SelectSongState, WithoutAHomeScreenTheListStaysAtTheTop)
{
    support::EngineHarness harness;
    MusicPlayerState::instance.reset();
    auto& list = harness.spawn<SelectSongState>();
    EXPECT_FLOAT_EQ(list.GetNormalizedPos(5), 1);
}
