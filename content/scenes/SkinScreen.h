// SkinScreen.h: builds the skin screen: previews of the chosen character and note skins, the three
// counters, and the 33 character, 15 note-skin and 9 effect tiles with their unlock buttons.
#pragma once

namespace platform {
class GameObject;
}

class SelectSkinState;

namespace content {

class SkinScreen {
public:
    // The tiles and previews go under root, the screen's root.
    static void build(SelectSkinState& state, platform::GameObject& root);

    static constexpr int charCount = 33;
    static constexpr int noteCount = 15;
    static constexpr int firstEffect = -1; // The empty choice.
    static constexpr int effectCount = 9;
};

} // namespace content
