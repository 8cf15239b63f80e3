// SelectSkinState.h: the skin screen: previews of the chosen character and note skins, and the three
// unlock counters, stored on every unlock.
#pragma once

#include "Umbo/StateBehaviour/UIState.h"
#include "platform/core/ComponentOf.h"

#include <vector>

namespace platform {
class Text;
}

class SelectSkinState final : public platform::ComponentOf<SelectSkinState, UIState> {
public:
    // Authored: one preview per character skin (index CHAR_ID) and per note skin (index NOTE_ID).
    std::vector<platform::Ref<platform::GameObject>> listChar;
    std::vector<platform::Ref<platform::GameObject>> listNote;
    platform::Ref<platform::Text> txtCharSkinCount;
    platform::Ref<platform::Text> txtNoteSkinCount;
    platform::Ref<platform::Text> txtEffectSkinCount;

    void OnChangeCharSkin();
    void OnChangeNoteSkin();
    void UpdateUnlockCount();

    static constexpr int charSkinTotal = 33;
    static constexpr int noteSkinTotal = 15;
    static constexpr int effectTotal = 9; // The empty choice included.

protected:
    void onStateAwake() override;
    void onStateBegin() override;

private:
    void writeCounters();
};
