// PlayScreen.h: the round's authored content: characters, health bar, panels, countdown, popups, lane
// buttons, wired into its PlayState.
#pragma once

namespace platform {
class GameObject;
class StateGraph;
} // namespace platform

class PlayState;

namespace content {

class PlayScreen {
public:
    // Fills the round screen under root; playGame already holds "listNoteTrans" (with its
    // "NoteSets"), "listEffectTrans" and "NoteSpawner"; musicPlayer is the home screen's root.
    static void build(PlayState& round, platform::StateGraph& graph, platform::GameObject& root,
        platform::GameObject& playGame, platform::GameObject* musicPlayer);
};

} // namespace content
