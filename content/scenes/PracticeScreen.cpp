#include "content/scenes/PracticeScreen.h"

#include "Game/Scripts/TestCharacterState.h"
#include "content/pack/Catalogue.h"
#include "content/pack/PackResources.h"
#include "content/scenes/CharacterRig.h"
#include "content/scenes/Receptors.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/graph/StateGraph.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <string>

namespace content {

namespace {

constexpr int laneCount = ScreenLayout::laneCount;
constexpr std::array<char const*, laneCount> laneNames { "Left", "Down", "Up", "Right" };
constexpr platform::Vector2 top = ScreenLayout::top;

// One per character skin, hidden until the practice shows the selected one; at the player's place
// on the stage, where the round shows its own.
void buildPlayerCharacters(TestCharacterState& practice, platform::GameObject& root)
{
    auto& holder = SceneKit::rect(
        "listCharPlayer", root, { CharacterRig::side, CharacterRig::side }, top, ScreenLayout::playerSpot)
                       .gameObject();
    practice.listCharPlayer = CharacterRig::buildPlayerCharacters(holder);
}

// The receptor row of each note skin on the round's hit line.
void buildNoteSkins(TestCharacterState& practice, platform::GameObject& root)
{
    auto& holder = SceneKit::fill("listNote", root);
    for (int skin = 0; skin < Catalogue::noteSkinCount; ++skin)
        practice.listNote.emplace_back(
            ReceptorLight::buildRow("NoteSkin_" + std::to_string(skin), holder.gameObject(), skin));
}

// Unseen pads over the receptors and below them: the arrows are what the player sees.
void buildLaneButtons(TestCharacterState& practice, platform::GameObject& root)
{
    std::array<platform::Button*, laneCount> pads {};
    for (int lane = 0; lane < laneCount; ++lane) {
        auto& button = SceneKit::button(
            std::string("btnLane") + laneNames[lane], root, "", ScreenLayout::laneButtonSize());
        SceneKit::place(button.gameObject(), top, ScreenLayout::laneButtonCentre(lane));
        button.getComponent<platform::Image>()->setColor(platform::Color::clear());
        button.onPress().addListener(practice, &TestCharacterState::OnBtnClick, lane + 1);
        button.onRelease().addListener(practice, &TestCharacterState::OnBtnCancel);
        pads[static_cast<std::size_t>(lane)] = &button;
    }
    ReceptorLight::connect(root, pads);
}

} // namespace

void PracticeScreen::build(TestCharacterState& practice, platform::StateGraph& graph,
    platform::GameObject& root, platform::GameObject& stage)
{
    practice.gameStateMachine = graph;
    practice.bg = SceneKit::rect(
        "bg", stage, { CharacterRig::side, CharacterRig::side }, top, ScreenLayout::opponentSpot)
                      .transform();
    buildPlayerCharacters(practice, root);
    buildNoteSkins(practice, root);
    buildLaneButtons(practice, root);
    // Above the arrows, in the room the round gives to the notes.
    SceneKit::label("Hint", root, "Tap the arrows or press A S W D", { 0, -100 }, 40)
        .setColor({ 0.7f, 0.7f, 0.8f, 1 });
}

void PracticeScreen::connect(TestCharacterState& practice, platform::GameObject& playGame)
{
    practice.playgameObject = playGame;
}

} // namespace content
