// HomeScreen.h: the home screen's authored content: the music player's controls and bindings, its song
// list, and the hit effects over the lanes.
#pragma once

#include "Game/Scripts/SongData.h"

#include <vector>

namespace platform {
class GameObject;
class StateGraph;
} // namespace platform

class MusicPlayerState;

namespace content {

class HomeScreen {
public:
    static constexpr char const* stateName = "MusicPlayerState";

    // Adds the home state to the graph's object as its resident state, with its four links, and
    // fills root with its controls.
    static MusicPlayerState& build(
        platform::StateGraph& graph, platform::GameObject& root, std::vector<SongData> songs);
    // Eight hit effects, each with an object per lane on the hit line whose animator has "anim".
    static void buildEffects(MusicPlayerState& home, platform::GameObject& listEffectTrans);
};

} // namespace content
