#include "content/scenes/HomeScreen.h"

#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "content/scenes/SceneKit.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/AudioSource.h"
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

constexpr int laneCount = 4;
constexpr int effectCount = 8;
constexpr std::array<float, laneCount> laneX { -465, -155, 155, 465 };
constexpr float skipSeconds = 10;

using ModeHandler = void (MusicPlayerState::*)(bool);

// A mode toggle: its box, the check mark on child 0 and the label on child 1.
platform::Transform& modeToggle(MusicPlayerState& home, platform::GameObject& parent, std::string name,
    std::string text, float x, ModeHandler handler)
{
    auto& box = SceneKit::image(std::move(name), parent, { 300, 110 }, {}, { x, 0 });
    box.setColor({ 0.2f, 0.2f, 0.3f, 1 });
    auto& toggle = box.gameObject().addComponent<platform::Toggle>();
    auto& check = SceneKit::image("Checkmark", box.gameObject(), { 30, 30 }, {}, { -120, 0 });
    check.setRaycastTarget(false);
    toggle.setCheckmark(check);
    SceneKit::label("Label", box.gameObject(), std::move(text), { 20, 0 }, 40)
        .setColor(platform::Color::white());
    toggle.onValueChanged().addListener(home, handler);
    return box.transform();
}

void buildPlayer(MusicPlayerState& home, platform::GameObject& root)
{
    auto& title = SceneKit::label("txtSongName", root, "", { 0, 760 }, 72);
    title.setColor(platform::Color::white());
    home.txtSongName = title;
    auto& album = SceneKit::label("txtAlbumName", root, "", { 0, 670 }, 44);
    album.setColor({ 0.8f, 0.8f, 0.9f, 1 });
    home.txtAlbumName = album;

    auto& bar = SceneKit::image("sldTime", root, { 900, 24 }, {}, { 0, 560 });
    bar.setColor({ 0.3f, 0.3f, 0.4f, 1 });
    auto& slider = bar.gameObject().addComponent<platform::Slider>();
    // The part of the song already played.
    auto& fill = SceneKit::image("Fill", bar.gameObject(), { 0, 24 });
    fill.setColor({ 0.55f, 0.75f, 1, 1 });
    fill.setRaycastTarget(false);
    slider.setFillRect(*fill.getComponent<platform::UiRect>());
    home.sldTime = slider;

    auto& play = SceneKit::button("btnPlayMusic", root, "Play", { 220, 160 }, { 0, 400 });
    play.onClick().addListener(home, &MusicPlayerState::PlayMusic);
    home.btnPlayMusic = play;
    // Stopped at start: play shows, pause waits.
    auto& pause = SceneKit::button("btnPauseMusic", root, "Pause", { 220, 160 }, { 0, 400 });
    pause.onClick().addListener(home, &MusicPlayerState::PauseMusic);
    pause.gameObject().setActive(false);
    home.btnPauseMusic = pause;

    auto& previous = SceneKit::button("btnPrevious", root, "|<", { 160, 140 }, { -420, 400 });
    previous.onClick().addListener(home, &MusicPlayerState::OnChangeSongClick, -1);
    auto& next = SceneKit::button("btnNext", root, ">|", { 160, 140 }, { 420, 400 });
    next.onClick().addListener(home, &MusicPlayerState::OnChangeSongClick, 1);
    auto& back = SceneKit::button("btnSkipBack", root, "-10s", { 160, 140 }, { -220, 400 });
    back.onClick().addListener(home, &MusicPlayerState::Skip, -skipSeconds);
    auto& forward = SceneKit::button("btnSkipForward", root, "+10s", { 160, 140 }, { 220, 400 });
    forward.onClick().addListener(home, &MusicPlayerState::Skip, skipSeconds);

    // The modes are set while the player is paused.
    auto& group = SceneKit::rect("buttonGroup", root, { 1000, 130 }, { 0.5f, 0.5f }, { 0, 240 }).gameObject();
    home.buttonGroup = group;
    home.tglSuffle = modeToggle(home, group, "tglSuffle", "Shuffle", -340, &MusicPlayerState::OnSuffleChange);
    home.tglLoopOne = modeToggle(home, group, "tglLoopOne", "Repeat", 0, &MusicPlayerState::OnLoopOneChange);
    home.tglLoopAlbum
        = modeToggle(home, group, "tglLoopAlbum", "Album", 340, &MusicPlayerState::OnLoopAlbumChange);
}

void buildTabs(MusicPlayerState& home, platform::GameObject& root)
{
    auto& practice = SceneKit::button("btnTestChar", root, "Practice", { 360, 150 }, { -400, -1000 });
    practice.onClick().addListener(home, &MusicPlayerState::OnTestCharStateClick);
    home.btnTestChar = practice;
    auto& songs = SceneKit::button("btnSelectSong", root, "Songs", { 360, 150 }, { 0, -1000 });
    songs.onClick().addListener(home, &MusicPlayerState::OnSelectSongStateClick);
    home.btnSelectSong = songs;
    auto& skins = SceneKit::button("btnSelectSkin", root, "Skins", { 360, 150 }, { 400, -1000 });
    skins.onClick().addListener(home, &MusicPlayerState::OnSelectSkinStateClick);
    home.btnSelectSkin = skins;
}

std::shared_ptr<platform::AnimatorController> effectController()
{
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->addState({ "idle", 1, true, {} });
    controller->addState({ "anim", 0.3f, false, {} });
    controller->setDefaultState("idle");
    return controller;
}

} // namespace

MusicPlayerState& HomeScreen::build(
    platform::StateGraph& graph, platform::GameObject& root, std::vector<SongData> songs)
{
    auto& home = graph.gameObject().addComponent<MusicPlayerState>();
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
    float const hitLine = 200 - GameParameter::GetScreeHeight();
    auto controller = effectController();
    for (int effect = 0; effect < effectCount; ++effect) {
        auto& set = SceneKit::fill("Effect_" + std::to_string(effect), listEffectTrans);
        auto& mediator = set.gameObject().addComponent<EffectMediator>();
        for (int lane = 0; lane < laneCount; ++lane) {
            auto& spot = SceneKit::rect("Lane_" + std::to_string(lane), set.gameObject(), { 300, 300 },
                { 0.5f, 1 }, { laneX[lane], hitLine });
            spot.gameObject().addComponent<platform::Animator>().setController(controller);
            mediator.listEffect.emplace_back(spot.gameObject());
        }
        home.listEffect.emplace_back(mediator);
    }
}

} // namespace content
