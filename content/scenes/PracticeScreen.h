// PracticeScreen.h: the practice screen's authored content: the opponent's place, the player characters,
// the note skins and the lane buttons, wired into its TestCharacterState.
#pragma once

namespace platform {
class GameObject;
class StateGraph;
} // namespace platform

class TestCharacterState;

namespace content {

class PracticeScreen {
public:
    // Fills root (the screen's root, already practice's m_uiRoot); the opponent's place goes on the
    // stage, which every screen shows, the round included.
    static void build(TestCharacterState& practice, platform::StateGraph& graph, platform::GameObject& root,
        platform::GameObject& stage);
    // The round's gameplay layer, which the practice hides when it begins; built after this screen.
    static void connect(TestCharacterState& practice, platform::GameObject& playGame);
};

} // namespace content
