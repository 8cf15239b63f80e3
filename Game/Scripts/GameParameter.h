// GameParameter.h: the game's process-wide selections and modes, its fixed catalogue, and the
// conversions from the 1242 x 2208 reference canvas to the current screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

class GameParameter {
public:
    GameParameter() = default;

    // Selections and counters: set by the boot scene and the selection screen, read everywhere.
    static int CHAR_ID;
    static int NOTE_ID;
    static int EFFECT_ID; // -1: no hit effect.
    static int songId;
    // Music-player modes; never persisted.
    static bool suffle;
    static bool loopOne;
    static bool loopAlbum;
    static int unlockedCharSkin;
    static int unlockedNoteSkin;
    static int unlockedEffectSkin;

    // Album display names, index = album id.
    static std::vector<std::string> const listAlbum;
    // Song ids of each album, ascending; each album is a run of consecutive ids.
    static std::vector<std::vector<int>> const listSongAlbum;
    // Opponent names, index = SongData::charId.
    static std::vector<std::string> const listEnemyChar;

    // The reference height H: 2208, or taller on screens taller than 16:9.
    static float GetScreeHeight();
    // A vertical length designed for the 2208-high canvas, at the current reference height.
    static float ConvertHeightWithCurrentScreen(float input);
    // The sprite of that exact name in the resource folder "icon", or none.
    static std::shared_ptr<platform::Sprite> LoadIcon(std::string iconName);
};
