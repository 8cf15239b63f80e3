// SumupMediator.h: a result panel: the win side with a score and the grade counts, and the lose side.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

// NOTE: the round shows its own win and lose panels; nothing calls this one's show operations.
class SumupMediator final : public platform::ComponentOf<SumupMediator> {
public:
    platform::Ref<platform::GameObject> winPanel;
    platform::Ref<platform::GameObject> imgNewRecord; // Declared; unused.
    platform::Ref<platform::Text> txtScore;
    platform::Ref<platform::Text> txtSick; // Grade 0.
    platform::Ref<platform::Text> txtGood; // Grade 1.
    platform::Ref<platform::Text> txtBad; // Grade 2.
    platform::Ref<platform::Text> txtShit; // Grade 3.
    platform::Ref<platform::Text> txtMiss;
    platform::Ref<platform::GameObject> losePanel;

    void ShowWin(int score, int sick, int good, int bad, int shit, int miss);
    void ShowLose();
    void ReplayClick();
    void HomeClick();
};
