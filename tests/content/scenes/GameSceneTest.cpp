/*
 * Boots the engine through its start scene into the game scene and inspects the objects found
 * there, without drawing a frame to a picture. The checks cover the managers and the screens'
 * graph, the note template, the notes' way down the lanes and the lanes' geometry. Every test
 * builds its own harness and boots through bootIntoGameScene, then looks objects up by type or
 * name. GoogleForceUpdate::ready outlives a harness, so each test clears it before the boot and
 * again at its end.
 */
#include "content/scenes/GameScene.h"

#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/StartScene.h"
#include "Umbo/StateBehaviour/UIState.h"
#include "content/ContentSetup.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/core/Scenes.h"
#include "platform/core/SignalHub.h"
#include "platform/graph/StateGraph.h"
#include "platform/motion/BoxCollider.h"
#include "platform/motion/SpawnPool.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/Game/Scripts/PlayGame/NoteRig.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::IncludeInactive;

// Includes inactive objects, since hidden screens and their components are part of what is
// checked. Gives null when there is none.
template <class T> T* find()
{
    return platform::Component::findObjectOfType<T>(IncludeInactive::Yes);
}

// Matches by name alone, at any depth of the hierarchy and whether active or not, and gives null
// when nothing matches. A name used more than once is therefore ambiguous here.
platform::GameObject* findObject(std::string const& name)
{
    platform::GameObject* found = nullptr;
    platform::GameObject::forEachLoaded([&](platform::GameObject& object) {
        if (object.name() == name)
            found = &object;
        return found != nullptr;
    });
    return found;
}

// Stops after 600 frames at the latest and reports nothing itself; a boot that got stuck shows in
// the caller's lookups.
void bootIntoGameScene(support::EngineHarness& harness)
{
    content::ContentSetup::configure(harness.engine());
    platform::Scenes::load(0);
    for (int frame = 0; frame < 600 && platform::Scenes::activeSceneName() != "GameScene"; ++frame) {
        harness.stepFrames(1);
        // Waits for the analytics' background work in every frame, so the boot does not depend on
        // how fast the threads run.
        platform::Services::analytics().joinWorkers();
    }
}

} // namespace

TEST(BootScene, BootsIntoGameSceneWithTheSdkManagersAlive)
{
    GoogleForceUpdate::ready = false;
    support::EngineHarness harness;
    content::ContentSetup::configure(harness.engine());
    EXPECT_EQ(harness.engine().sceneRegistry().nameAt(0), "BootScene");
    platform::Scenes::load(0);
    // Looked up before any frame is stepped, as the start scene and its object are gone once the
    // boot is through.
    auto* start = find<StartScene>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->loading->text(), "Loading");
    EXPECT_TRUE(platform::Services::audienceNetwork().isInitialized());

    // Configures and loads scene 0 a second time, so the boot runs from its beginning again.
    bootIntoGameScene(harness);
    ASSERT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    EXPECT_TRUE(GoogleForceUpdate::ready);
    EXPECT_EQ(GameParameter::songId, 55);
    // The two managers must outlive the change of scene, while StartScene must go with its own.
    EXPECT_NE(find<NetMonobehavior>(), nullptr);
    EXPECT_NE(find<QueltaSDK::Advertising::IronSourceManager>(), nullptr);
    EXPECT_EQ(find<StartScene>(), nullptr);
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);
    GoogleForceUpdate::ready = false;
}

TEST(GameScene, GraphStartsOnPracticeWithTheHomeStateResident)
{
    GoogleForceUpdate::ready = false;
    support::EngineHarness harness;
    bootIntoGameScene(harness);
    // Gives the graph a frame to enter its first state, before which there is no current screen to
    // compare.
    harness.stepFrames(1);
    auto* graph = find<platform::StateGraph>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->residentStateName(), "MusicPlayerState");
    EXPECT_EQ(graph->currentStateName(), "TestCharState");
    for (char const* state : { "SelectSongState", "SelectSkinState", "PlayState" })
        EXPECT_TRUE(graph->hasState(state)) << state;
    auto* home = find<MusicPlayerState>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->songDatas.size(), 57u);
    for (auto const* link :
        { &home->testCharState, &home->selectSongState, &home->selectSkinState, &home->playState })
        EXPECT_TRUE(link->isSet());
    for (auto* screen : graph->gameObject().getComponents<UIState>()) {
        ASSERT_TRUE(screen->m_uiRoot.alive());
        EXPECT_TRUE(screen->m_canvasGroup.alive());
        // Exactly the current screen's root is active: the comparison demands true for that one
        // and false for the others.
        EXPECT_EQ(screen->m_uiRoot->activeSelf(), screen == graph->currentBehaviour());
    }
    GoogleForceUpdate::ready = false;
}

TEST(GameScene, NoteTemplateCarriesEverySkinsSprites)
{
    GoogleForceUpdate::ready = false;
    support::EngineHarness harness;
    bootIntoGameScene(harness);
    auto* original = findObject("NoteItem");
    ASSERT_NE(original, nullptr);
    // The template stays inactive, as it serves as the model for the notes and is not a note in
    // play.
    EXPECT_FALSE(original->activeSelf());
    auto* note = original->getComponent<NoteItem>();
    ASSERT_NE(note, nullptr);
    EXPECT_NE(original->getComponent<platform::BoxCollider>(), nullptr);
    // Four lanes for each of 15 skins make 60, the last being index 3 + 4 * 14 = 59. The size
    // alone would not reveal a sprite that failed to load, hence the null checks below.
    ASSERT_EQ(note->listArrowSprite.size(), 60u);
    ASSERT_EQ(note->listTailSprite.size(), 60u);
    EXPECT_TRUE(
        std::ranges::all_of(note->listArrowSprite, [](auto const& sprite) { return sprite != nullptr; }));
    EXPECT_TRUE(
        std::ranges::all_of(note->listTailSprite, [](auto const& sprite) { return sprite != nullptr; }));
    EXPECT_TRUE(note->sprite_arrow.alive());
    EXPECT_TRUE(note->sprite_tail.alive());
    GoogleForceUpdate::ready = false;
}

// Notes of both sides scroll down the real lanes: each crosses each zone once, and every note is
// back in the pool once its scroll has ended.
TEST(GameScene, NotesCrossTheLanesZonesOnceEach)
{
    GoogleForceUpdate::ready = false;
    support::EngineHarness harness;
    bootIntoGameScene(harness);
    // The practice screen, current first, hides the gameplay layer when it begins.
    harness.stepFrames(1);
    // Listens before the spawner starts, so that no signal is missed.
    auto& log = harness.spawn<rig::SignalLog>();
    log.listen();
    // Both layers are switched on by hand, the outer one first, because no round is entered here.
    findObject("PlayScreen")->setActive(true);
    findObject("PlayGame")->setActive(true);
    auto* spawner = find<NoteSpawnMediator>();
    ASSERT_NE(spawner, nullptr);
    // Lanes 0 and 1 carry the player's notes, lanes 2 and 3 the opponent's; the second of each
    // pair is a long one of 500. With no key pressed the player's notes are missed, and the
    // opponent's are eaten on their own.
    spawner->SetData({ { 0, 0, 0, true }, { 0, 1, 500, true }, { 0, 2, 0, false }, { 0, 3, 500, false } });
    spawner->StartSpawn(0);
    harness.stepSeconds(6);

    std::vector<std::string> lines = log.lines;
    // Sorted because the order of signals between lanes is not under test. Duplicates survive the
    // sorting, so a zone crossed twice would still show.
    std::ranges::sort(lines);
    std::vector<std::string> const expected {
        "Add 0",
        "Add 1",
        "EatLong 1",
        "FinishEat 3",
        "Miss 0",
        "Miss 1",
        "StartEat 2",
        "StartEat 3",
    };
    EXPECT_EQ(lines, expected);
    auto* pool = spawner->getComponent<platform::SpawnPool>();
    // None out and four waiting: each note went back to the pool, and none was returned twice.
    EXPECT_EQ(pool->spawnedCount(), 0u);
    EXPECT_EQ(pool->waitingCount(), 4u);
    GoogleForceUpdate::ready = false;
}

TEST(GameScene, LanesRunFromBelowTheStageToTheHitLine)
{
    GoogleForceUpdate::ready = false;
    support::EngineHarness harness;
    bootIntoGameScene(harness);
    float const height = GameParameter::GetScreeHeight();
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        auto* parent = findObject("Lane_" + std::to_string(lane));
        ASSERT_NE(parent, nullptr);
        auto* point = parent->transform().find("SpawnPoint");
        ASSERT_NE(point, nullptr);
        // The spawn line is the lane's origin, from which the hit line's negative y is measured.
        EXPECT_EQ(point->localPosition().y, 0);
        auto* hitZone = parent->transform().find("HitZone");
        EXPECT_EQ(hitZone->gameObject().tag(), "Activator");
        // With a height of 1920 the zone lies at 200 - 1920 = -1720, the same line that rounds are
        // judged by.
        EXPECT_EQ(hitZone->localPosition().y, 200 - height);
        EXPECT_EQ(parent->transform().find("HoldEndZone")->gameObject().tag(), "EatLongNote");
        // On screen: the lane hangs below the stage band, scaled to the field, so its spawn line is
        // the band's lower edge and its local 200 - H lies hitLineAboveBottom above the bottom.
        auto rect = platform::UiRect::screenRectOf(*parent);
        ASSERT_TRUE(rect.has_value());
        auto const screen = platform::Canvas::screenRect();
        float const scale = platform::Canvas::scale();
        float const field = content::ScreenLayout::laneScale();
        EXPECT_FLOAT_EQ(parent->transform().localScale().x, field);
        // Checks the lane's origin on screen against the lower edge of the stage band, to within a
        // hundredth of a pixel.
        EXPECT_NEAR(rect->center().y, screen.max().y - content::ScreenLayout::stageHeight * scale, 1e-2);
        // A lane's local length is multiplied by the field's scale and then by the canvas's to
        // become pixels. Leaving out either would move the hit line on screen while the local
        // positions above still matched.
        EXPECT_NEAR(rect->center().y + (200 - height) * field * scale - screen.min.y,
            content::ScreenLayout::hitLineAboveBottom * scale, 1e-2);
    }
    GoogleForceUpdate::ready = false;
}
