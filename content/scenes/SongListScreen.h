// SongListScreen.h: builds the song list: a scroll view of one tile per song in display order, each
// with its title and its play, unlock and pause controls.
#pragma once

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

class SelectSongState;

namespace content {

class SongListScreen {
public:
    // Top to bottom: 55, 56, 47 ... 54, 0 ... 46, for a list of 57 songs.
    static std::vector<int> displayOrder(int songCount);
    // The tiles go under root, the screen's root; names are the titles by song id.
    static void build(
        SelectSongState& state, platform::GameObject& root, std::vector<std::string> const& names);

    static constexpr float rowHeight = 130;
};

} // namespace content
