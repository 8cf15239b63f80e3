#include "content/scenes/GameScene.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/PlayState.h"
#include "Game/Scripts/SelectSkinState.h"
#include "Game/Scripts/SelectSongState.h"
#include "Game/Scripts/TestCharacterState.h"
#include "Umbo/StateBehaviour/UIState.h"
#include "content/pack/ContentPack.h"
#include "content/pack/PackResources.h"
#include "content/scenes/HomeScreen.h"
#include "content/scenes/LaneButtonEffects.h"
#include "content/scenes/PlayScreen.h"
#include "content/scenes/PracticeScreen.h"
#include "content/scenes/Receptors.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "content/scenes/SkinScreen.h"
#include "content/scenes/SongListScreen.h"
#include "platform/graph/StateGraph.h"
#include "platform/motion/BoxCollider.h"
#include "platform/motion/SpawnPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <string>

namespace content {

namespace {

constexpr int laneCount = ScreenLayout::laneCount;
constexpr int noteSkinCount = 15;

// What the screen builders hand each other while the scene is being built.
struct GameSceneParts {
    platform::GameObject* canvas { nullptr };
    platform::GameObject* stage { nullptr }; // The characters' band, seen on every screen.
    platform::StateGraph* graph { nullptr };
    platform::GameObject* playGame { nullptr }; // The round's gameplay layer.
    platform::GameObject* listNoteTrans { nullptr };
    std::array<platform::Transform*, laneCount> lanes {};
    std::array<platform::Transform*, laneCount> spawnPoints {};
    MusicPlayerState* home { nullptr };
    TestCharacterState* practice { nullptr };
};

// A screen state on the graph's object, showing root. The next screens replace UIState by their
// own state classes here.
template <class State = UIState>
State& addScreen(GameSceneParts& parts, char const* stateName, platform::GameObject& root)
{
    auto& state = parts.graph->gameObject().addComponent<State>();
    state.m_uiRoot = root;
    state.m_canvasGroup = root.getComponent<platform::CanvasGroup>();
    parts.graph->addState(stateName, &state);
    return state;
}

void buildStateGraph(GameSceneParts& parts)
{
    auto& machine = SceneKit::object("GameStateMachine", nullptr);
    parts.graph = &machine.addComponent<platform::StateGraph>();
    parts.graph->setFirstState("TestCharState");
    parts.canvas = &SceneKit::canvas("Canvas");
    // Before the screens, so that it is drawn behind them and their panels dim it.
    parts.stage = &SceneKit::fill("Stage", *parts.canvas).gameObject();
}

void buildHomeScreen(GameSceneParts& parts, ContentPack const& pack)
{
    auto& root = SceneKit::screenRoot("MusicPlayer", *parts.canvas, Shown::Yes);
    parts.home = &HomeScreen::build(*parts.graph, root, GameScene::songDatas(pack));
}

void buildPracticeScreen(GameSceneParts& parts)
{
    auto& root = SceneKit::screenRoot("PracticeScreen", *parts.canvas);
    parts.practice = &addScreen<TestCharacterState>(parts, TestCharacterState::stateName, root);
    PracticeScreen::build(*parts.practice, *parts.graph, root, *parts.stage);
}

void buildSongListScreen(GameSceneParts& parts, ContentPack const& pack)
{
    auto& root = SceneKit::screenRoot("SongListScreen", *parts.canvas);
    std::vector<std::string> names;
    for (auto const& song : pack.songs())
        names.push_back(song.name);
    SongListScreen::build(addScreen<SelectSongState>(parts, "SelectSongState", root), root, names);
}

void buildSkinScreen(GameSceneParts& parts)
{
    auto& root = SceneKit::screenRoot("SkinScreen", *parts.canvas);
    SkinScreen::build(addScreen<SelectSkinState>(parts, "SelectSkinState", root), root);
}

// Lane parents hang below the stage band, scaled to the field: their local y 0 is the spawn line and
// their local 200 - H the hit line, which the field puts ScreenLayout::hitLineAboveBottom above the
// bottom. Both zones are per lane, in the lane's own space, so each note crosses each zone exactly
// once whatever the lanes' layout does.
void buildLanes(GameSceneParts& parts)
{
    float const height = GameParameter::GetScreeHeight();
    float const hitLine = 200 - height;
    float const scale = ScreenLayout::laneScale();
    auto& notes = SceneKit::fill("listNoteTrans", *parts.playGame);
    parts.listNoteTrans = &notes.gameObject();
    // From the spawn line down: a note just spawned, half above the line, stays out of the stage.
    float const fieldHeight = height - ScreenLayout::stageHeight;
    auto& field
        = SceneKit::rect("LaneField", notes.gameObject(), { platform::Canvas::referenceSize.x, fieldHeight },
            { 0.5f, 1 }, { 0, -ScreenLayout::stageHeight - fieldHeight / 2 });
    field.gameObject().addComponent<platform::RectMask>();
    for (int lane = 0; lane < laneCount; ++lane) {
        auto& parent = SceneKit::rect("Lane_" + std::to_string(lane), field.gameObject(),
            { ScreenLayout::laneSpacing, 0 }, { 0.5f, 1 }, { ScreenLayout::laneX(lane), 0 });
        auto& laneObject = parent.gameObject();
        laneObject.transform().setLocalScale({ scale, scale, 1 });
        parts.lanes[lane] = &laneObject.transform();
        parts.spawnPoints[lane] = &SceneKit::object("SpawnPoint", &laneObject).transform();

        auto& hitZone = SceneKit::object("HitZone", &laneObject, { 0, hitLine });
        hitZone.setTag("Activator");
        hitZone.addComponent<platform::BoxCollider>().setSize({ 200, 300 });

        // From the hit line up to the spawn line: a long note's end leaves it at the hit line.
        auto& holdEnd = SceneKit::object("HoldEndZone", &laneObject, { 0, hitLine / 2 });
        holdEnd.setTag("EatLongNote");
        holdEnd.addComponent<platform::BoxCollider>().setSize({ 200, height - 200 });
    }
    // The one receptor row: each note skin's on the hit line, the size of its notes; the round
    // shows its skin's set.
    auto& sets = SceneKit::fill("NoteSets", notes.gameObject());
    for (int skin = 0; skin < noteSkinCount; ++skin)
        ReceptorLight::buildRow("NoteSet_" + std::to_string(skin), sets.gameObject(), skin);
}

// The note template: head rectangle, trigger, tail behind the arrow; kept inactive so that its
// own components never run.
platform::GameObject& buildNoteTemplate(platform::GameObject& holder)
{
    auto& note = SceneKit::rect("NoteItem", holder, { 310, 310 }).gameObject();
    note.setActive(false);
    note.addComponent<platform::BoxCollider>().setSize({ 200, 200 });
    auto& item = note.addComponent<NoteItem>();
    auto& tail = SceneKit::image("Tail", note, { 40, 0 });
    tail.getComponent<platform::UiRect>()->setPivot({ 0.5f, 0 });
    tail.setRaycastTarget(false);
    auto& arrow = SceneKit::image("Arrow", note, { 0, 0 });
    arrow.getComponent<platform::UiRect>()->setStretch(platform::Stretch::Fill);
    arrow.setRaycastTarget(false);
    item.sprite_tail = tail;
    item.sprite_arrow = arrow;
    for (int index = 0; index < laneCount * noteSkinCount; ++index) {
        item.listArrowSprite.push_back(SceneKit::sprite(PackResources::arrowPath(index)));
        item.listTailSprite.push_back(SceneKit::sprite(PackResources::tailPath(index)));
    }
    return note;
}

void buildNoteSpawner(GameSceneParts& parts)
{
    auto& spawner = SceneKit::object("NoteSpawner", parts.playGame);
    auto& pool = spawner.addComponent<platform::SpawnPool>();
    pool.setOriginal(buildNoteTemplate(spawner));
    auto& notePool = spawner.addComponent<NotePool>();
    notePool.pool = pool;
    auto& mediator = spawner.addComponent<NoteSpawnMediator>();
    mediator.notePool = notePool;
    for (int lane = 0; lane < laneCount; ++lane) {
        notePool.listParent.emplace_back(*parts.lanes[lane]);
        mediator.listSpawnTransforms.emplace_back(*parts.spawnPoints[lane]);
    }
}

void buildPlayScreen(GameSceneParts& parts)
{
    auto& root = SceneKit::screenRoot("PlayScreen", *parts.canvas);
    auto& round = addScreen<PlayState>(parts, "PlayState", root);
    round.m_nextState = parts.graph->link("SelectSongState", "PlayState");
    // The gameplay layer: shown by the round while it runs.
    parts.playGame = &SceneKit::fill("PlayGame", root, Shown::No).gameObject();
    buildLanes(parts);
    buildNoteSpawner(parts);
    auto* home = parts.canvas->transform().find("MusicPlayer");
    PlayScreen::build(round, *parts.graph, root, *parts.playGame, home ? &home->gameObject() : nullptr);
}

} // namespace

void GameScene::build(ContentPack const& pack)
{
    GameSceneParts parts;
    buildStateGraph(parts);
    // The home state first: it is resident and wakes before the others.
    buildHomeScreen(parts, pack);
    buildPracticeScreen(parts);
    buildSongListScreen(parts, pack);
    buildSkinScreen(parts);
    buildPlayScreen(parts);
    PracticeScreen::connect(*parts.practice, *parts.playGame);
    // Over every screen: the hit effects play over the lane buttons of the practice screen and of
    // the round, which share their place.
    auto& effects = SceneKit::fill("listEffectTrans", *parts.canvas);
    HomeScreen::buildEffects(*parts.home, effects.gameObject());
    if (auto* round = parts.graph->gameObject().getComponent<PlayState>())
        round->listEffectTrans = effects;
    // Last: every screen's buttons are there.
    LaneButtonEffects::attach(*parts.canvas);
}

std::vector<SongData> GameScene::songDatas(ContentPack const& pack)
{
    std::vector<SongData> songs;
    for (auto const& info : pack.songs()) {
        SongData song;
        song.name = info.name;
        song.data = pack.chartText(info.id);
        song.album = info.album;
        song.charId = info.charId;
        song.offset = info.offset;
        songs.push_back(std::move(song));
    }
    return songs;
}

} // namespace content
