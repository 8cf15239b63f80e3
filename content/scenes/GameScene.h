// GameScene.h: builds "GameScene": the screen state graph, the screens' roots, the lanes with their zones,
// the note template and its pool.
#pragma once

#include "Game/Scripts/SongData.h"

#include <memory>
#include <vector>

namespace content {

class ContentPack;

// One builder function per screen (GameScene.cpp); each takes the parts built before it from
// GameSceneParts. State names: "MusicPlayerState" (resident home), "TestCharState" (first
// current), "SelectSongState", "SelectSkinState", "PlayState".
class GameScene {
public:
    static constexpr char const* name = "GameScene";
    static void build(ContentPack const& pack);

    // The authored song list: one record per song id, with its chart text (parsed later).
    static std::vector<SongData> songDatas(ContentPack const& pack);
};

} // namespace content
