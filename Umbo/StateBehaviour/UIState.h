// UIState.h: the base of the game's screens: a root shown while the state runs, faded in and out, an
// optional next-state button, and the timed interstitial on entry.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"
#include "platform/graph/StateBehaviour.h"
#include "platform/graph/StateGraph.h"
#include "platform/graph/StateLink.h"

#include <functional>

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
}

// A state behaviour on the graph's object. Subclasses derive from
// platform::ComponentOf<Derived, UIState> and call the base hooks as their screens need.
class UIState : public platform::ComponentOf<UIState, platform::StateBehaviour> {
public:
    // Authored.
    platform::Ref<platform::GameObject> m_uiRoot;
    platform::Ref<platform::Button> m_nextStateBtn; // Optional.
    platform::Ref<platform::CanvasGroup> m_canvasGroup; // Optional: else the group on m_uiRoot.
    platform::StateLink m_nextState;

    // Real time since start-up (s) from which the next timed interstitial is due.
    static inline float showAdsNextTime { 180 };
    static constexpr float adFrequency { 180 };

    // Timed interstitial, then the root shown and faded in over 0.5 s; returns at once.
    void In();
    // Faded out over 0.1 s, then the root hidden; returns at once.
    void Out();
    // Asks for an interstitial when one is due: at most once per adFrequency seconds of real time.
    void ShowInterstitial();

protected:
    void onStateAwake() override;
    void onStateBegin() override;
    void onStateEnd() override;

private:
    enum class FadeEnd { None, HideRoot };

    void findCanvasGroup();
    void OnNextStateClick();
    // Scaled time, stepped at the end of each frame; its first step runs inside the call that
    // starts it. NOTE: a newer fade on this screen stops the older one, so a quick re-entry is
    // never hidden by the exit fade it interrupted.
    platform::Routine Fade(float from, float to, float duration, FadeEnd end);
    void startFade(float from, float to, float duration, FadeEnd end);

    platform::RoutineHandle m_fade;
};
