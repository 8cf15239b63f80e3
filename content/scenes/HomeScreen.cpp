/*
 * Assembles the home screen's object tree and wires it to the MusicPlayerState that runs it.
 * Control starts in build, which puts the state on the graph's object, links it to the other
 * screens and then has the player's controls and the tabs added under root. Presses and toggles
 * reach the state as member function listeners, and the controls it must reach later are stored in
 * its fields. The hit effects come in a separate step that needs the state build returned and
 * appends to its effect list.
 */
#include "content/scenes/HomeScreen.h"

#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "content/pack/PackResources.h"
#include "content/pack/SpritePainter.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "content/scenes/TabMark.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <string>

namespace content {

namespace {

constexpr int laneCount = ScreenLayout::laneCount;
constexpr int effectCount = SpritePainter::effectCount;
// The button labels "-10s" and "+10s" in buildPlayer are plain text, so they have to be changed
// together with this value.
constexpr float skipSeconds = 10;
constexpr platform::Vector2 top = ScreenLayout::top;
constexpr platform::Vector2 bottom = ScreenLayout::bottom;

using ModeHandler = void (MusicPlayerState::*)(bool);

// A mode toggle: its box, the check mark on child 0 and the label on child 1.
platform::Transform& modeToggle(MusicPlayerState& home, platform::GameObject& parent, std::string name,
    std::string text, float x, ModeHandler handler)
{
    auto& box = SceneKit::image(std::move(name), parent, { 300, 110 }, {}, { x, 0 });
    box.setColor({ 0.2f, 0.2f, 0.3f, 1 });
    auto& toggle = box.gameObject().addComponent<platform::Toggle>();
    auto& check = SceneKit::image("Checkmark", box.gameObject(), { 30, 30 }, {}, { -120, 0 });
    // Without this the mark would catch presses meant for the box, which carries the Toggle.
    check.setRaycastTarget(false);
    toggle.setCheckmark(check);
    auto& label = SceneKit::label("Label", box.gameObject(), std::move(text), { 20, 0 }, 40);
    label.setColor(platform::Color::white());
    // With centred rects, the label spans -100 to 140 and the mark -135 to -105, so they stay
    // apart inside a box reaching from -150 to 150.
    label.getComponent<platform::UiRect>()->setSize({ 240, 60 });
    toggle.onValueChanged().addListener(home, handler);
    // Handing back the transform lets its holder reach the mark and the label by child index, so
    // the order in which they are made above matters.
    return box.transform();
}

// The text starts empty and the box is one line high, 1.5 times the font: 78 for size 52, 57 for
// size 38. Centred on y, the two titles at -70 and -140 just clear each other, as half of each
// height adds up to 67.5.
platform::Text& titleLabel(platform::GameObject& root, std::string name, float y, int fontSize)
{
    auto& label = SceneKit::label(std::move(name), root, "", {}, fontSize);
    label.getComponent<platform::UiRect>()->setSize(
        { ScreenLayout::stageColumnWidth, static_cast<float>(fontSize) * 1.5f });
    SceneKit::place(label.gameObject(), top, { 0, y });
    return label;
}

// The player's buttons share one row under the top anchor, so a caller chooses just the size and
// x, then adds its own listener to the button it gets back.
platform::Button& playerButton(
    platform::GameObject& root, std::string name, std::string text, platform::Vector2 size, float x)
{
    auto& button = SceneKit::button(std::move(name), root, std::move(text), size);
    SceneKit::place(button.gameObject(), top, { x, ScreenLayout::playerRowY });
    return button;
}

// The song's titles and position sit in the stage band between the two characters; the player's
// buttons and its modes below it.
void buildPlayer(MusicPlayerState& home, platform::GameObject& root)
{
    auto& title = titleLabel(root, "txtSongName", -70, 52);
    title.setColor(platform::Color::white());
    home.txtSongName = title;
    auto& album = titleLabel(root, "txtAlbumName", -140, 38);
    album.setColor({ 0.8f, 0.8f, 0.9f, 1 });
    home.txtAlbumName = album;

    auto& bar = SceneKit::image("sldTime", root, { ScreenLayout::stageColumnWidth - 40, 24 });
    SceneKit::place(bar.gameObject(), top, { 0, -220 });
    bar.setColor({ 0.3f, 0.3f, 0.4f, 1 });
    // The slider sits on the bar's own object and stretches the fill, which is why the fill can
    // start with a width of 0.
    auto& slider = bar.gameObject().addComponent<platform::Slider>();
    // The part of the song already played.
    auto& fill = SceneKit::image("Fill", bar.gameObject(), { 0, 24 });
    fill.setColor({ 0.55f, 0.75f, 1, 1 });
    fill.setRaycastTarget(false);
    slider.setFillRect(*fill.getComponent<platform::UiRect>());
    home.sldTime = slider;

    // Play and pause have the same size and place, so just one of them may be active at a time;
    // with both active, the later sibling, pause, would cover play.
    auto& play = playerButton(root, "btnPlayMusic", "Play", { 220, 160 }, 0);
    play.onClick().addListener(home, &MusicPlayerState::PlayMusic);
    home.btnPlayMusic = play;
    // Stopped at start: play shows, pause waits.
    auto& pause = playerButton(root, "btnPauseMusic", "Pause", { 220, 160 }, 0);
    pause.onClick().addListener(home, &MusicPlayerState::PauseMusic);
    pause.gameObject().setActive(false);
    home.btnPauseMusic = pause;

    // One handler serves both directions, with the step bound here: -1 for the previous song, 1
    // for the next. Centred at 0, 220 and 440, with widths of 220, 160 and 160, the row's buttons
    // leave gaps of 30 and 60.
    playerButton(root, "btnPrevious", "|<", { 160, 140 }, -440)
        .onClick()
        .addListener(home, &MusicPlayerState::OnChangeSongClick, -1);
    playerButton(root, "btnNext", ">|", { 160, 140 }, 440)
        .onClick()
        .addListener(home, &MusicPlayerState::OnChangeSongClick, 1);
    playerButton(root, "btnSkipBack", "-10s", { 160, 140 }, -220)
        .onClick()
        .addListener(home, &MusicPlayerState::Skip, -skipSeconds);
    playerButton(root, "btnSkipForward", "+10s", { 160, 140 }, 220)
        .onClick()
        .addListener(home, &MusicPlayerState::Skip, skipSeconds);

    // The modes are set while the player is paused.
    auto& group = SceneKit::rect("buttonGroup", root, { 1000, 130 }, top, { 0, ScreenLayout::toggleRowY })
                      .gameObject();
    // The toggles are children of this object, so switching it off hides all three at once. At 300
    // wide and 340 apart they span -490 to 490, inside the group's 1000.
    home.buttonGroup = group;
    home.tglSuffle = modeToggle(home, group, "tglSuffle", "Shuffle", -340, &MusicPlayerState::OnSuffleChange);
    home.tglLoopOne = modeToggle(home, group, "tglLoopOne", "Repeat", 0, &MusicPlayerState::OnLoopOneChange);
    home.tglLoopAlbum
        = modeToggle(home, group, "tglLoopAlbum", "Album", 340, &MusicPlayerState::OnLoopAlbumChange);
}

platform::Button& tab(platform::GameObject& root, std::string name, std::string text, float x)
{
    auto& button = SceneKit::button(std::move(name), root, std::move(text), ScreenLayout::tabSize);
    SceneKit::place(button.gameObject(), bottom, { x, ScreenLayout::tabRowY });
    TabMark::attach(button);
    return button;
}

// LaneButtonEffects::attach recognises these three buttons by name and leaves them out; a tab
// renamed here but not there would get the plain pulse on top of its own.
void buildTabs(MusicPlayerState& home, platform::GameObject& root)
{
    auto& practice = tab(root, "btnTestChar", "Practice", -410);
    practice.onClick().addListener(home, &MusicPlayerState::OnTestCharStateClick);
    home.btnTestChar = practice;
    auto& songs = tab(root, "btnSelectSong", "Songs", 0);
    songs.onClick().addListener(home, &MusicPlayerState::OnSelectSongStateClick);
    home.btnSelectSong = songs;
    auto& skins = tab(root, "btnSelectSkin", "Skins", 410);
    skins.onClick().addListener(home, &MusicPlayerState::OnSelectSkinStateClick);
    home.btnSelectSkin = skins;
}

// Idle shows nothing; "anim" plays the effect's frames once and ends on the empty one.
std::shared_ptr<platform::AnimatorController> effectController(int effect)
{
    auto blank = SceneKit::sprite(PackResources::blankPath());
    std::vector<std::shared_ptr<platform::Sprite>> frames;
    // The bound is inclusive: the frame at index effectFrames is the empty one that closes the
    // run, so the list holds effectFrames + 1 sprites.
    for (int frame = 0; frame <= SpritePainter::effectFrames; ++frame)
        frames.push_back(SceneKit::sprite(PackResources::hitEffectPath(effect, frame)));
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->addState({ "idle", 1, true, { blank } });
    // This state does not loop, so it rests on its empty last frame and leaves nothing on the lane
    // even before "idle" is entered again.
    controller->addState({ "anim", 0.35f, false, std::move(frames) });
    controller->setDefaultState("idle");
    return controller;
}

} // namespace

MusicPlayerState& HomeScreen::build(
    platform::StateGraph& graph, platform::GameObject& root, std::vector<SongData> songs)
{
    auto& home = graph.gameObject().addComponent<MusicPlayerState>();
    // The state is registered first because the resident setting and the links below refer to it
    // by this name.
    graph.addState(stateName, &home);
    graph.setResidentState(stateName);
    home.testCharState = graph.link("TestCharState", stateName);
    home.selectSongState = graph.link("SelectSongState", stateName);
    home.selectSkinState = graph.link("SelectSkinState", stateName);
    home.playState = graph.link("PlayState", stateName);
    // On the graph's object, which stays active: hiding the player's controls in a round must not
    // touch the source.
    home.musicPlayer = graph.gameObject().addComponent<platform::AudioSource>();
    home.songDatas = std::move(songs);
    buildPlayer(home, root);
    buildTabs(home, root);
    return home;
}

void HomeScreen::buildEffects(MusicPlayerState& home, platform::GameObject& listEffectTrans)
{
    float const side = ScreenLayout::effectSide();
    for (int effect = 0; effect < effectCount; ++effect) {
        // The lanes of a set share one controller, so the frames are fetched once per effect,
        // while each lane has its own Animator and can play by itself.
        auto controller = effectController(effect);
        auto& set = SceneKit::fill("Effect_" + std::to_string(effect), listEffectTrans);
        auto& mediator = set.gameObject().addComponent<EffectMediator>();
        for (int lane = 0; lane < laneCount; ++lane) {
            auto& spot = SceneKit::image("Lane_" + std::to_string(lane), set.gameObject(), { side, side },
                SceneKit::sprite(PackResources::blankPath()));
            SceneKit::place(spot.gameObject(), top, ScreenLayout::onHitLine(lane));
            // The spots lie over the lanes and must not take the pointer from the controls there.
            spot.setRaycastTarget(false);
            spot.gameObject().addComponent<platform::Animator>().setController(controller);
            // Added in lane order, so the index in this list is the lane number.
            mediator.listEffect.emplace_back(spot.gameObject());
        }
        // The index here is the effect number. Entries are appended, so a second call would add
        // the whole range again.
        home.listEffect.emplace_back(mediator);
    }
}

} // namespace content
