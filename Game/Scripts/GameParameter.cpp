/*
 * Holds the game's shared selections and fixed catalogue, and scales vertical lengths to the
 * screen. The catalogue tables are built once during static initialization and are constant
 * afterwards, while the selections are plain globals that start at the first item with the player
 * modes off.
 */
#include "Game/Scripts/GameParameter.h"

#include "Umbo/Audio/Scripts/AudioList.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/media/Sprite.h"

int GameParameter::CHAR_ID = 0;
int GameParameter::NOTE_ID = 0;
int GameParameter::EFFECT_ID = 0;
int GameParameter::songId = 0;
bool GameParameter::suffle = false;
bool GameParameter::loopOne = false;
bool GameParameter::loopAlbum = false;
int GameParameter::unlockedCharSkin = 0;
int GameParameter::unlockedNoteSkin = 0;
int GameParameter::unlockedEffectSkin = 0;

// The position is the album id, so the order must match the counts in makeAlbums; both have 17
// entries.
std::vector<std::string> const GameParameter::listAlbum {
    "Morning Static", "Paper Harbour", "Glass Orchard", "Night Market", "Copper Sky", "Low Tide",
    "Signal Fire", "Velvet Engine", "Northbound", "Single Spark", "Tin Parade", "Lantern Road",
    "Blue Hour", "Iron Meadow", "Far Shore", "First Steps", "Open Stage",
};

namespace {

// Album runs: the first song id of each album and how many consecutive ids it holds.
std::vector<std::vector<int>> makeAlbums()
{
    // Ids run on from album to album: the first holds 0 to 2, the second 3 to 7, and the last only
    // 56. Changing one count shifts the ids of every later album.
    constexpr int counts[] { 3, 5, 4, 5, 3, 3, 3, 4, 3, 1, 5, 4, 4, 4, 4, 1, 1 };
    std::vector<std::vector<int>> albums;
    int next = 0;
    for (int count : counts) {
        std::vector<int>& album = albums.emplace_back();
        for (int i = 0; i < count; ++i)
            album.push_back(next++);
    }
    return albums;
}

std::vector<std::string> makeEnemies()
{
    std::vector<std::string> names;
    for (auto name : Umbo::opponentNames)
        names.emplace_back(name);
    return names;
}

} // namespace

std::vector<std::vector<int>> const GameParameter::listSongAlbum = makeAlbums();
std::vector<std::string> const GameParameter::listEnemyChar = makeEnemies();

float GameParameter::GetScreeHeight()
{
    int height = platform::Screen::height();
    int width = platform::Screen::width();
    // NOTE: single precision on purpose, step by step, so the threshold and the result match the
    // layout the content was designed for (1080 x 1920 is exactly 16:9 and stays at 2208).
    float ratio = static_cast<float>(height) / static_cast<float>(width);
    // Scales the width to 1242 and the height by the same factor: 1080 x 2400 gives 1.15 * 2400 =
    // 2760. Wider shapes, such as 1536 x 2048, keep 2208.
    if (ratio > 1.7777778f)
        return 1242.0f / static_cast<float>(width) * static_cast<float>(height);
    return 2208.0f;
}

// Keeps the length's share of the height: 1104 is half of 2208, so at a reference height of 2760
// it becomes 1380.
float GameParameter::ConvertHeightWithCurrentScreen(float input) { return input / 2208.0f * GetScreeHeight(); }

std::shared_ptr<platform::Sprite> GameParameter::LoadIcon(std::string iconName)
{
    // Goes through the folder's sprites in order and returns the first exact match, case included;
    // empty entries are skipped.
    for (auto const& sprite : platform::engine().resources().loadAll<platform::Sprite>("icon")) {
        if (sprite && sprite->name() == iconName)
            return sprite;
    }
    return nullptr;
}
