/*
 * Fills the practice screen and stores its parts in a TestCharacterState. build sets the graph and
 * the opponent's place, then lets three helpers add the characters, the note skins and the lane
 * buttons, whose events call back into the state. connect is a second step for the gameplay layer
 * and has to come before the practice begins.
 */
#include "content/scenes/PracticeScreen.h"

#include "Game/Scripts/TestCharacterState.h"
#include "content/pack/Catalogue.h"
#include "content/pack/PackResources.h"
#include "content/scenes/CharacterRig.h"
#include "content/scenes/SceneKit.h"
#include "platform/graph/StateGraph.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <string>

namespace content {

namespace {

constexpr int laneCount = 4;
constexpr std::array<float, laneCount> laneX { -465, -155, 155, 465 };
// One lane index picks the x position, the name and the arrow, so all three must keep this order.
constexpr std::array<char const*, laneCount> laneNames { "Left", "Down", "Up", "Right" };
// Shared by arrows and buttons so that they coincide; an arrow of 240 sits within a button of 280.
constexpr float laneY = -700;

// One per character skin, hidden until the practice shows the selected one.
void buildPlayerCharacters(TestCharacterState& practice, platform::GameObject& root)
{
    auto& holder
        = SceneKit::rect("listCharPlayer", root, { 420, 420 }, { 0.5f, 0.5f }, { -300, 0 }).gameObject();
    practice.listCharPlayer = CharacterRig::buildPlayerCharacters(holder);
}

// The receptor arrows of each note skin over the lane buttons.
void buildNoteSkins(TestCharacterState& practice, platform::GameObject& root)
{
    auto& holder = SceneKit::fill("listNote", root);
    // The sets start hidden, and their index in listNote is the skin. Arrows are numbered lane + 4
    // * skin: lane 3 of skin 2 shows arrow 11.
    for (int skin = 0; skin < Catalogue::noteSkinCount; ++skin) {
        auto& set = SceneKit::fill("NoteSkin_" + std::to_string(skin), holder.gameObject(), Shown::No);
        for (int lane = 0; lane < laneCount; ++lane) {
            auto& arrow = SceneKit::image("Arrow_" + std::to_string(lane), set.gameObject(), { 240, 240 },
                SceneKit::sprite(PackResources::arrowPath(lane + 4 * skin)), { laneX[lane], laneY });
            // An arrow shares its place with a lane button and must leave the pointer to it.
            arrow.setRaycastTarget(false);
        }
        practice.listNote.emplace_back(set.gameObject());
    }
}

void buildLaneButtons(TestCharacterState& practice, platform::GameObject& root)
{
    for (int lane = 0; lane < laneCount; ++lane) {
        // LaneButtonEffects::laneOf recognises these buttons by this exact name.
        auto& button = SceneKit::button(std::string("btnLane") + laneNames[lane], root, laneNames[lane],
            { 280, 280 }, { laneX[lane], laneY });
        // Faint, so the note skin's arrow shows through.
        button.getComponent<platform::Image>()->setColor({ 1, 1, 1, 0.15f });
        // The handler gets 1 to 4, not 0 to 3: "Up", lane 2, sends 3. Release passes no lane.
        button.onPress().addListener(practice, &TestCharacterState::OnBtnClick, lane + 1);
        button.onRelease().addListener(practice, &TestCharacterState::OnBtnCancel);
    }
}

} // namespace

void PracticeScreen::build(
    TestCharacterState& practice, platform::StateGraph& graph, platform::GameObject& root)
{
    practice.gameStateMachine = graph;
    practice.bg = SceneKit::rect("bg", root, { 520, 520 }, { 0.5f, 0.5f }, { 250, 100 }).transform();
    buildPlayerCharacters(practice, root);
    buildNoteSkins(practice, root);
    buildLaneButtons(practice, root);
}

void PracticeScreen::connect(TestCharacterState& practice, platform::GameObject& playGame)
{
    practice.playgameObject = playGame;
}

} // namespace content
