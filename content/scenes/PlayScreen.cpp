#include "content/scenes/PlayScreen.h"

#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/PlayState.h"
#include "Game/Sprites/PlayGame/EatEffect.h"
#include "content/pack/ContentPack.h"
#include "content/pack/PackResources.h"
#include "content/pack/SpritePainter.h"
#include "content/scenes/CharacterRig.h"
#include "content/scenes/Receptors.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/motion/SpawnPool.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <string>

namespace content {

namespace {

constexpr int laneCount = ScreenLayout::laneCount;
constexpr platform::Vector2 top = ScreenLayout::top;

// Returns null when there is no such child, which lets build leave the matching fields unset
// instead of failing.
platform::GameObject* childNamed(platform::GameObject& parent, std::string_view name)
{
    auto* found = parent.transform().find(name);
    return found ? &found->gameObject() : nullptr;
}

// The player characters, one per skin, hidden until the round shows the selected one; on the stage
// band across from the opponent, clear of the lanes.
void buildCharacters(PlayState& round, platform::GameObject& playGame)
{
    auto& holder = SceneKit::rect(
        "listCharPlayer", playGame, { CharacterRig::side, CharacterRig::side }, top, ScreenLayout::playerSpot)
                       .gameObject();
    round.listCharPlayer = CharacterRig::buildPlayerCharacters(holder);
}

platform::GameObject& panel(std::string name, platform::GameObject& root, std::string title)
{
    // The panel covers its parent and starts hidden; its black image with alpha 0.6 dims what lies
    // behind it.
    auto& made = SceneKit::fill(std::move(name), root, Shown::No).gameObject();
    made.addComponent<platform::Image>().setColor({ 0, 0, 0, 0.6f });
    SceneKit::label("Title", made, std::move(title), { 0, 300 }, 96);
    return made;
}

void buildPanels(PlayState& round, platform::GameObject& root)
{
    // Between the two icons, below the health bar.
    auto& pauseButton = SceneKit::button("BtnPause", root, "II", { 120, 120 });
    SceneKit::place(pauseButton.gameObject(), top, { 0, -190 });
    pauseButton.onClick().addListener(round, &PlayState::OnPauseClick);

    auto& pausePanel = panel("PausePanel", root, "Paused");
    SceneKit::button("BtnResume", pausePanel, "Resume", { 500, 160 }, { 0, 0 })
        .onClick()
        .addListener(round, &PlayState::OnResumeClick);
    SceneKit::button("BtnExit", pausePanel, "Exit", { 500, 160 }, { 0, -220 })
        .onClick()
        .addListener(round, &PlayState::ExitClick);
    round.pauseCanvas = pausePanel;

    auto& winPanel = panel("WinPanel", root, "You win");
    SceneKit::button("BtnExit", winPanel, "Continue", { 500, 160 }, { 0, -220 })
        .onClick()
        .addListener(round, &PlayState::ExitClick);
    round.winCanvas = winPanel;

    auto& losePanel = panel("LosePanel", root, "You lose");
    SceneKit::button("BtnExit", losePanel, "Continue", { 500, 160 }, { 0, -220 })
        .onClick()
        .addListener(round, &PlayState::ExitClick);
    round.loseCanvas = losePanel;
}

void buildHealthBar(PlayState& round, platform::GameObject& root)
{
    // In the stage band between the characters; the icons below its ends.
    auto& bar
        = SceneKit::rect("HealthBar", root, { ScreenLayout::stageColumnWidth - 40, 40 }, top, { 0, -70 });
    bar.gameObject().addComponent<platform::Image>().setColor({ 0.2f, 0.2f, 0.2f, 1 });
    auto& slider = bar.gameObject().addComponent<platform::Slider>();
    slider.setMinValue(0);
    slider.setMaxValue(4);
    slider.onValueChanged().addListener(round, &PlayState::OnSliderValueChange);
    // The health itself: the fill grows from the left, empty at 0 and full at the maximum.
    auto& fill = SceneKit::image("Fill", bar.gameObject(), { 0, 40 });
    fill.setColor({ 0.3f, 0.85f, 0.35f, 1 });
    fill.setRaycastTarget(false);
    slider.setFillRect(*fill.getComponent<platform::UiRect>());
    round.sldScore = slider;
    auto& icons = bar.gameObject();
    round.enemyIcon = SceneKit::image("EnemyIcon", icons, { 120, 120 }, {}, { -200, -120 });
    round.playerIcon = SceneKit::image("PlayerIcon", icons, { 120, 120 }, {}, { 200, -120 });
}

void buildCountdown(PlayState& round, platform::GameObject& root, platform::GameObject& playGame)
{
    auto& image = SceneKit::image("Countdown", root, { 600, 300 });
    // The image lies in the middle of the screen and must not catch presses meant for the controls
    // there.
    image.setRaycastTarget(false);
    image.gameObject().setActive(false);
    round.imgCountdown = image;
    // The source isn't stored in a field, so code that needs it has to ask playGame for its
    // AudioSource.
    playGame.addComponent<platform::AudioSource>();
    auto& resources = platform::engine().resources();
    for (int count = 0; count < 4; ++count) {
        // The sound list gets an entry for each count, so its index is the count. The sprite list
        // takes only sprites that loaded, so its indices can differ: if count 0 has no sprite, the
        // one for count 1 lands at index 0.
        round.listAudioCountdown.push_back(
            resources.load<platform::AudioClip>(ContentPack::countdownSoundPath(count)));
        if (auto sprite = SceneKit::sprite(PackResources::countdownSpritePath(count)))
            round.listSpriteCountdown.push_back(std::move(sprite));
    }
}

// The grade popups' pool; a popup despawns through the pool on its parent, so the pool's object
// is the popups' parent.
void buildPopups(PlayState& round, platform::GameObject& playGame)
{
    auto& holder = SceneKit::fill("EatEffects", playGame).gameObject();
    auto& pool = holder.addComponent<platform::SpawnPool>();
    // Hung from the top like the hold masks, whose place a popup takes: the same local position
    // puts its pivot on the hit line. A little narrower than its lane, so that the words of
    // neighbouring lanes never meet, and drawn above its pivot, clear of the receptor, from which
    // it grows.
    float const width = 0.92f * ScreenLayout::laneSpacing * ScreenLayout::laneScale();
    float const height = width * SpritePainter::gradeHeight / SpritePainter::gradeWidth;
    float const above = ScreenLayout::receptorSide(0) / 2 + 10;
    auto& popupRect = SceneKit::rect("EatEffect", holder, { width, height }, { 0.5f, 1 });
    popupRect.setPivot({ 0.5f, -above / height });
    auto& popup = popupRect.gameObject();
    popup.setActive(false);
    popup.addComponent<platform::Image>().setRaycastTarget(false);
    popup.addComponent<platform::CanvasGroup>().setBlocksRaycasts(false);
    auto& effect = popup.addComponent<EatEffect>();
    for (int grade = 0; grade < 4; ++grade)
        effect.listEffect.push_back(SceneKit::sprite(PackResources::gradeSpritePath(grade)));
    pool.setOriginal(popup);
    pool.prewarm(8);
    round.poolEatEffect = pool;
}

// Hold masks over the hit line and the round's lane buttons, unseen pads over the receptors and
// below them: press on, release off.
void buildLaneControls(PlayState& round, platform::GameObject& playGame)
{
    auto& masks = SceneKit::fill("Masks", playGame);
    auto& buttons = SceneKit::fill("LaneButtons", playGame);
    // A glow round the receptor, the receptor itself left clear: it lights on its own while pressed.
    float const maskSide = ScreenLayout::effectSide();
    std::array<platform::Button*, laneCount> pads {};
    for (int lane = 0; lane < laneCount; ++lane) {
        auto& mask = SceneKit::image("Mask_" + std::to_string(lane), masks.gameObject(),
            { maskSide, maskSide }, SceneKit::sprite(PackResources::holdGlowPath(lane)));
        SceneKit::place(mask.gameObject(), top, ScreenLayout::onHitLine(lane));
        mask.setRaycastTarget(false);
        mask.setEnabled(false);
        round.listMask.emplace_back(mask);

        auto& button = SceneKit::button(
            "LaneButton_" + std::to_string(lane), buttons.gameObject(), "", ScreenLayout::laneButtonSize());
        SceneKit::place(button.gameObject(), top, ScreenLayout::laneButtonCentre(lane));
        if (auto* image = button.getComponent<platform::Image>())
            image->setColor(platform::Color::clear());
        button.onPress().addListener(round, &PlayState::OnButtonClick, lane);
        button.onRelease().addListener(round, &PlayState::OnCancelClickButton, lane);
        pads[static_cast<std::size_t>(lane)] = &button;
    }
    ReceptorLight::connect(playGame, pads);
}

} // namespace

void PlayScreen::build(PlayState& round, platform::StateGraph& graph, platform::GameObject& root,
    platform::GameObject& playGame, platform::GameObject* musicPlayer)
{
    round.gameStateMachine = graph;
    round.playgameObject = playGame;
    if (musicPlayer)
        round.musicPlayer = *musicPlayer;
    if (auto* notes = childNamed(playGame, "listNoteTrans")) {
        round.listNoteTrans = notes->getComponent<platform::UiRect>();
        if (auto* sets = childNamed(*notes, "NoteSets"))
            for (std::size_t skin = 0; skin < sets->transform().childCount(); ++skin)
                round.listNote.emplace_back(sets->transform().child(skin).gameObject());
    }
    if (auto* spawner = childNamed(playGame, "NoteSpawner"))
        round.noteSpawnMediator = spawner->getComponent<NoteSpawnMediator>();
    round.musicAudioSource = root.addComponent<platform::AudioSource>();
    // The round's controls are pointer controls: the scene needs something that delivers the
    // pointer to them.
    if (!platform::Component::findObjectOfType<platform::EventSystem>(platform::IncludeInactive::Yes))
        SceneKit::object("EventSystem", nullptr).addComponent<platform::EventSystem>();

    buildCharacters(round, playGame);
    buildLaneControls(round, playGame);
    buildPopups(round, playGame);
    buildHealthBar(round, root);
    buildCountdown(round, root, playGame);
    buildPanels(round, root);
}

} // namespace content
