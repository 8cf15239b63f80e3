// RoundFixture.h: a round on a small screen graph: lanes with their zones, a note pool, a silent song,
// a home screen record holding the songs, the player and the opponent, the grade popups, the
// countdown pictures and the icons, stepped by tests.
#pragma once

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/PlayState.h"
#include "Game/Scripts/SongData.h"
#include "Game/Sprites/PlayGame/EatEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/SignalHub.h"
#include "platform/core/Time.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/motion/BoxCollider.h"
#include "platform/motion/SpawnPool.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "tests/Game/Sprites/PlayGame/PopupPool.h"
#include "tests/support/EngineHarness.h"

#include <set>
#include <string>
#include <vector>

namespace roundtest {

// Fill in the song fields first, then call start() once and enter() for each round. The raw
// pointers are null until start() has built the scene and only refer to its objects; the fixture
// does not delete them.
class RoundFixture {
public:
    // Set before start().
    std::vector<Note> notes;
    // Length of the silent song in seconds. The round is won when it runs out, so it has to
    // outlast the notes a test waits for.
    float clipSeconds { 30 };
    // When true, no audio provider is registered, so the song exists but its clip can't be found.
    bool missingClip { false };
    // In milliseconds. A note is due when the music stands at its time minus this value.
    float offset { 0 };

    // Declared before popupPool, so it is constructed first and destroyed last, and the pool's
    // objects have an engine for their whole life.
    support::EngineHarness harness;
    platform::StateGraph* graph { nullptr };
    PlayState* round { nullptr };
    MusicPlayerState* home { nullptr };
    NoteSpawnMediator* spawner { nullptr };
    NotePool* notePool { nullptr };
    platform::Slider* health { nullptr };
    platform::AudioSource* music { nullptr };
    platform::Animator* playerAnim { nullptr };
    platform::Animator* opponentAnim { nullptr };
    platform::GameObject* winPanel { nullptr };
    platform::GameObject* losePanel { nullptr };
    platform::GameObject* pausePanel { nullptr };
    // Index = lane. The pooled notes and the zones hang below these transforms.
    std::vector<platform::Transform*> lanes;
    platform::UiRect* noteContainer { nullptr };
    platform::Transform* popups { nullptr }; // The grade popups' pool and parent.
    popuptest::PopupPool popupPool;
    std::vector<std::shared_ptr<platform::Sprite>> gradeSprites; // Index = grade.
    std::vector<std::shared_ptr<platform::Sprite>> countdownSprites; // Index = count.
    platform::Image* countdown { nullptr };
    platform::Image* playerIcon { nullptr };
    platform::Image* enemyIcon { nullptr };
    // The opponent of the song (charId 0) and the player character's icon names.
    static std::string enemyIconName() { return GameParameter::listEnemyChar.front() + "_icon"; }
    // The part before "_icon" matches the name of the character object made in start().
    static std::string playerIconName() { return "Hero_icon"; }

    // The hit line's local y within a lane, negative because notes scroll down from the lane's
    // origin at 0. A screen height of 2208 gives -2008. It is worked out on each call, so the
    // screen size must not change after start() has placed the zones.
    static float hitLine() { return 200 - GameParameter::GetScreeHeight(); }

    // Builds the scene and connects it to the round by hand, ending in the "Home" state with no
    // round running. Set screen size, notes, offset and clip fields before this call.
    void start()
    {
        // The signal hub, the ids below and MusicPlayerState::instance are static and outlive a
        // fixture, so each start() sets them again to keep one test from affecting the next.
        platform::SignalHub::reset();
        GameParameter::songId = 0;
        GameParameter::CHAR_ID = 0;
        GameParameter::NOTE_ID = 0;
        auto& resources = harness.engine().resources();
        // Icons are found by name in the "icon" folder, the opponent's and the player's.
        resources.registerProvider<platform::Sprite>(
            [](std::string const& path) {
                // Names the sprite after the part behind the slash: "icon/Hero_icon" becomes
                // "Hero_icon". Without a slash the position wraps round to 0 and the whole path is
                // used.
                return std::make_shared<platform::Sprite>(
                    path.substr(path.find('/') + 1), platform::Vector2 { 90, 60 });
            },
            [](std::string const& folder) {
                return folder == "icon"
                    ? std::vector<std::string> { "icon/" + enemyIconName(), "icon/" + playerIconName() }
                    : std::vector<std::string> {};
            });
        // The provider's lambda holds its own shared pointer to the clip, which keeps it alive
        // after start() returns. Any path other than this song's gives null.
        if (!missingClip) {
            auto clip = platform::AudioClip::silence("Round Song", clipSeconds);
            resources.registerProvider<platform::AudioClip>(
                [clip](std::string const& path) { return path == "Music/Round Song" ? clip : nullptr; });
        }

        auto& homeObject = *platform::GameObject::create("Home");
        home = &homeObject.addComponent<MusicPlayerState>();
        SongData song;
        song.name = "Round Song";
        song.offset = offset;
        song.charId = 0;
        // This is a copy, so notes added to the fixture after start() do not reach the song.
        song.listNotes = notes;
        home->songDatas.push_back(song);
        MusicPlayerState::instance = *home;

        auto& machine = *platform::GameObject::create("GameStateMachine");
        graph = &machine.addComponent<platform::StateGraph>();
        auto& root = *platform::GameObject::create("PlayScreen");
        root.addComponent<platform::CanvasGroup>();
        // The screen starts hidden. PlayState itself is put on the state machine's object, so
        // hiding the screen does not deactivate the round's component.
        root.setActive(false);
        round = &machine.addComponent<PlayState>();
        round->m_uiRoot = root;
        round->gameStateMachine = *graph;
        // Both states have to be added before link() can join them by name. With "Home" first,
        // nothing of the round runs until enter().
        graph->addState("Home");
        graph->addState("PlayState", round);
        graph->setFirstState("Home");
        round->m_nextState = graph->link("Home", "PlayState");

        auto& playGame = *platform::GameObject::create("PlayGame");
        playGame.setActive(false);
        noteContainer = &platform::GameObject::create("listNoteTrans")->addComponent<platform::UiRect>();
        // The height of 2208 is the base that the tests expect again after a round has been left.
        noteContainer->setSize({ 1242, 2208 });
        round->listNoteTrans = *noteContainer;
        playGame.addComponent<platform::AudioSource>();
        round->playgameObject = playGame;
        music = &root.addComponent<platform::AudioSource>();
        round->musicAudioSource = *music;

        auto& character = *platform::GameObject::create("Hero");
        character.setActive(false);
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->addState({ "idle", 1, true, {} });
        // The integer the tests read to see who is singing: 0 at rest, otherwise the lane plus
        // one. Both animators share this controller, yet each keeps its own value.
        controller->addInteger("direct", 0);
        controller->setDefaultState("idle");
        playerAnim = &character.addComponent<platform::Animator>();
        playerAnim->setController(controller);
        round->listCharPlayer.emplace_back(character);
        auto& opponent = *platform::GameObject::create("Opponent");
        opponentAnim = &opponent.addComponent<platform::Animator>();
        opponentAnim->setController(controller);
        home->charEnemyAnim = *opponentAnim;

        auto& icons = *platform::GameObject::create("Icons");
        icons.transform().setParent(&root.transform());
        playerIcon = &icons.addComponent<platform::Image>();
        round->playerIcon = *playerIcon;
        auto& enemy = *platform::GameObject::create("EnemyIcon");
        enemy.transform().setParent(&root.transform());
        enemyIcon = &enemy.addComponent<platform::Image>();
        round->enemyIcon = *enemyIcon;

        auto& picture = *platform::GameObject::create("Countdown");
        picture.transform().setParent(&root.transform());
        picture.setActive(false);
        countdown = &picture.addComponent<platform::Image>();
        round->imgCountdown = *countdown;
        // Sprites and sounds are added in step, so one index finds both. At 0.2 s a sound is over
        // well before the next count a second later.
        for (int count = 0; count < 4; ++count) {
            countdownSprites.push_back(std::make_shared<platform::Sprite>(
                "Count " + std::to_string(count), platform::Vector2 { 60, 30 }));
            round->listSpriteCountdown.push_back(countdownSprites.back());
            round->listAudioCountdown.push_back(platform::AudioClip::silence("Count", 0.2f));
        }

        auto& slider = platform::GameObject::create("Health")->addComponent<platform::Slider>();
        // A round begins at 2, half of this maximum, which leaves room for health to move both
        // ways.
        slider.setMaxValue(4);
        // Connects the slider to the round, so a value set by a test is reported to it like one
        // set by play.
        slider.onValueChanged().addListener(*round, &PlayState::OnSliderValueChange);
        health = &slider;
        round->sldScore = slider;
        winPanel = panel("Win");
        losePanel = panel("Lose");
        pausePanel = panel("Pause");
        round->winCanvas = *winPanel;
        round->loseCanvas = *losePanel;
        round->pauseCanvas = *pausePanel;

        // Lanes come first, so the popups' pool is a later child of the same parent and is drawn
        // over the notes.
        buildLanes(playGame);
        buildPopups(playGame);
        harness.stepFrames(1);
    }

    // Enters the round, as the home screen's play button does.
    void enter() { graph->transitionTo("PlayState"); }

    // Steps until the music has started.
    void playUntilMusic()
    {
        // Gives up after 10 s, against the roughly 6.5 s a round needs from enter(). It does not
        // fail by itself, so the caller's next checks have to notice a round that never started.
        for (int frame = 0; frame < 60 * 10 && !round->started; ++frame)
            harness.stepFrames(1);
    }

    // The first live note queued on a lane, or null.
    NoteItem* head(int lane) const
    {
        // The round's lists may still be empty before the first enter(), so the lane is checked
        // before it is indexed.
        if (lane >= static_cast<int>(round->listNodeItem.size()))
            return nullptr;
        // A lane's list can hold entries whose note no longer exists. These are skipped, not
        // removed, since this is only a look at the round.
        for (auto const& note : round->listNodeItem[static_cast<std::size_t>(lane)])
            if (note.alive())
                return note.get();
        return nullptr;
    }

    // Steps until the lane's head is within a frame's scroll above y (local), at most 15 s.
    NoteItem* stepUntilHeadAt(int lane, float y)
    {
        // Looks before it steps, so a note already at or below the height is returned without time
        // passing. On null the time has run out, or no note came to that lane; callers assert on
        // it before using the note.
        for (int frame = 0; frame < 60 * 15; ++frame) {
            if (auto* note = head(lane); note && note->transform().localPosition().y <= y + 11)
                return note;
            harness.stepFrames(1);
        }
        return nullptr;
    }

    // A tap of a key: down in one frame, up in the next.
    void tapKey(platform::Key key)
    {
        // The separate frame for the release matters: the key has to be up again before a later
        // tap can count as a new press.
        harness.keyDown(key);
        harness.stepFrames(1);
        harness.keyUp(key);
        harness.stepFrames(1);
    }

    // The grade popups showing, oldest first.
    std::vector<EatEffect*> shownPopups() const
    {
        std::vector<EatEffect*> shown;
        // Child order gives the age, because a popup becomes the last child when it is shown.
        // Inactive children are waiting in the pool and are left out.
        for (std::size_t i = 0; i < popups->childCount(); ++i)
            if (auto* popup = popups->child(i).gameObject().getComponent<EatEffect>();
                popup && popup->gameObject().activeSelf())
                shown.push_back(popup);
        return shown;
    }

    // Counts active notes of player and opponent alike. Zones, masks and spawn points are children
    // of the lanes too, but they carry no NoteItem and are passed over.
    int liveNotes() const
    {
        int count = 0;
        for (auto* lane : lanes)
            for (std::size_t i = 0; i < lane->childCount(); ++i)
                if (auto* note = lane->child(i).gameObject().getComponent<NoteItem>();
                    note && note->gameObject().activeSelf())
                    ++count;
        return count;
    }

private:
    // The pool's object both holds the popups and is their parent, so popups and poolEatEffect
    // refer to the same place. It goes below playGame, and is therefore shown and hidden with the
    // playing field.
    void buildPopups(platform::GameObject& playGame)
    {
        popupPool.pool->transform().setParent(&playGame.transform());
        popups = &popupPool.pool->transform();
        gradeSprites = popupPool.sprites;
        round->poolEatEffect = *popupPool.pool;
    }

    // Makes an inactive object, so that a panel found active in a test was opened by the round.
    platform::GameObject* panel(std::string name)
    {
        auto& made = *platform::GameObject::create(std::move(name));
        made.setActive(false);
        return &made;
    }

    // Builds the note template with its pool and spawner, then four lanes. The per-lane lists are
    // filled in the same loop, so the same index means the same lane in each of them.
    void buildLanes(platform::GameObject& playGame)
    {
        float const height = GameParameter::GetScreeHeight();
        auto& spawnerObject = *platform::GameObject::create("NoteSpawner");
        spawnerObject.transform().setParent(&playGame.transform());
        auto& pool = spawnerObject.addComponent<platform::SpawnPool>();
        auto& note = *platform::GameObject::create("Note");
        // The template is kept inactive, so it is never a note in play itself.
        note.setActive(false);
        note.transform().setParent(&spawnerObject.transform());
        note.addComponent<platform::UiRect>();
        note.addComponent<platform::BoxCollider>();
        auto& item = note.addComponent<NoteItem>();
        auto& arrow = *platform::GameObject::create("Arrow");
        arrow.transform().setParent(&note.transform());
        item.sprite_arrow = arrow.addComponent<platform::Image>();
        auto& tail = *platform::GameObject::create("Tail");
        tail.transform().setParent(&note.transform());
        tail.addComponent<platform::UiRect>();
        item.sprite_tail = tail.addComponent<platform::Image>();
        // Handed over once the arrow and the tail are attached, so that copies made from it have
        // both.
        pool.setOriginal(note);
        notePool = &spawnerObject.addComponent<NotePool>();
        notePool->pool = pool;
        spawner = &spawnerObject.addComponent<NoteSpawnMediator>();
        spawner->notePool = *notePool;
        round->noteSpawnMediator = *spawner;

        for (int lane = 0; lane < 4; ++lane) {
            auto& parent = *platform::GameObject::create("Lane_" + std::to_string(lane));
            parent.transform().setParent(&playGame.transform());
            parent.transform().setLocalPosition({ 400.0f * lane, 0, 0 });
            lanes.push_back(&parent.transform());
            auto& spawn = *platform::GameObject::create("Spawn");
            // Keeps the local position instead of the world position. Otherwise lane 2, which
            // stands at x 800, would leave this child at local x -800, outside its own lane. The
            // other children of the lane need the same.
            spawn.transform().setParent(&parent.transform(), platform::KeepWorld::No);
            notePool->listParent.emplace_back(parent.transform());
            spawner->listSpawnTransforms.emplace_back(spawn.transform());

            auto& hitZone = *platform::GameObject::create("HitZone");
            hitZone.transform().setParent(&parent.transform(), platform::KeepWorld::No);
            hitZone.transform().setLocalPosition({ 0, hitLine(), 0 });
            hitZone.setTag("Activator");
            // Centred on the hit line, 300 high, so it reaches 150 above and below it, the same
            // distance at which grade 2 ends.
            hitZone.addComponent<platform::BoxCollider>().setSize({ 200, 300 });
            auto& holdEnd = *platform::GameObject::create("HoldEnd");
            holdEnd.transform().setParent(&parent.transform(), platform::KeepWorld::No);
            holdEnd.transform().setLocalPosition({ 0, hitLine() / 2, 0 });
            holdEnd.setTag("EatLongNote");
            // Covers the stretch from the lane's origin down to the hit line exactly. With a
            // height of 2208 the centre is at -1004 and the size 2008, which spans 0 to -2008.
            holdEnd.addComponent<platform::BoxCollider>().setSize({ 200, height - 200 });

            // Sits at the lane's origin. The grade popups take their position from it.
            auto& mask = *platform::GameObject::create("Mask");
            mask.transform().setParent(&parent.transform(), platform::KeepWorld::No);
            round->listMask.emplace_back(mask.addComponent<platform::Image>());
        }
    }
};

} // namespace roundtest
