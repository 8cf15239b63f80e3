/*
 * Shows a screen's root on entry and hides it on exit, with a fade each way. Entry asks for an
 * interstitial, activates the root and then starts the fade; exit fades first and hides the root
 * when the fade ends. Both go through startFade, which keeps the running fade in m_fade.
 */
#include "Umbo/StateBehaviour/UIState.h"

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

using QueltaSDK::Advertising::IronSourceManager;
using QueltaSDK::Singleton::QSDK_PersistentSingleton;

void UIState::onStateAwake()
{
    findCanvasGroup();
    // Added on awake rather than on begin, so entering the state again adds no second listener.
    if (m_nextStateBtn.alive())
        m_nextStateBtn->onClick().addListener(*this, &UIState::OnNextStateClick);
}

void UIState::onStateBegin()
{
    findCanvasGroup();
    In();
}

void UIState::onStateEnd() { Out(); }

void UIState::In()
{
    ShowInterstitial();
    if (m_uiRoot.alive())
        m_uiRoot->setActive(true);
    startFade(0, 1, 0.5f, FadeEnd::None);
}

void UIState::Out() { startFade(1, 0, 0.1f, FadeEnd::HideRoot); }

void UIState::ShowInterstitial()
{
    auto const now = static_cast<float>(platform::Time::realtimeSinceStartup());
    if (now < showAdsNextTime)
        return;
    // Counted from this request, not from the former due time, and shared by all screens: a
    // request at 200 s makes the next one due at 380 s.
    showAdsNextTime = now + adFrequency;
    QSDK_PersistentSingleton<IronSourceManager>::Instance().ShowInterstitialAd({}, {}, "time_180s", 113);
}

void UIState::findCanvasGroup()
{
    if (!m_canvasGroup.alive() && m_uiRoot.alive())
        m_canvasGroup = m_uiRoot->getComponent<platform::CanvasGroup>();
}

void UIState::OnNextStateClick() { transition(m_nextState); }

void UIState::startFade(float from, float to, float duration, FadeEnd end)
{
    stopRoutine(m_fade);
    m_fade = startRoutine(Fade(from, to, duration, end));
}

platform::Routine UIState::Fade(float from, float to, float duration, FadeEnd end)
{
    float t = 0;
    do {
        // A 0.5 s fade-in with frames of 0.25 s sets alpha 0.5, then 1. A long frame can take t
        // past 1, hence the clamp below.
        t += platform::Time::delta() / duration;
        // Throws a null reference without a canvas group: the fade ends there, logged, and a
        // fade-out leaves the root shown.
        m_canvasGroup->setAlpha(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
        co_await platform::EndOfFrame {};
    } while (t < 1);
    if (end == FadeEnd::HideRoot && m_uiRoot.alive())
        m_uiRoot->setActive(false);
}
