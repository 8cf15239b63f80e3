// SelectSongState.h: the song list screen: scrolls to the current song when it opens and whenever
// the music player moves on by itself.
#pragma once

#include "Umbo/StateBehaviour/UIState.h"
#include "platform/core/ComponentOf.h"

namespace platform {
class ScrollView;
}

class SelectSongState final : public platform::ComponentOf<SelectSongState, UIState> {
public:
    // Authored: holds the tiles in display order 55, 56, 47 ... 54, 0 ... 46.
    platform::Ref<platform::ScrollView> scrollRect;

    // The vertical normalized position that shows song index: 1 for the top row, 0 for the last.
    float GetNormalizedPos(int index) const;
    void OnChangeCharSignal(int newIndex, bool changePos);

protected:
    void onStateAwake() override;
    void onStateBegin() override;

private:
    void scrollTo(int index);
};
