// DesktopBackend.h: a real window, sound and keyboard: the steady clock, SDL's events, the draw list on
// screen.
#pragma once

#include "platform/backends/desktop/AdOverlay.h"
#include "platform/backends/desktop/DesktopAudio.h"
#include "platform/backends/desktop/DesktopEvents.h"
#include "platform/backends/desktop/DesktopRenderer.h"
#include "platform/backends/desktop/SdlHandles.h"
#include "platform/core/Backend.h"
#include "platform/core/Result.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DesktopOptions {
    std::string title { "rhythm" };
    int width { 414 }; // Window size in the desktop's own units (points); a phone in portrait.
    int height { 736 };
    std::string fontPath; // Labels; empty: DejaVu Sans from the system's font folders.
};

// The screen the engine sees is the window's drawable size in pixels (larger than the window on
// HiDPI desktops) as it opened, and keeps that size: the game lays itself out for it once. A
// resized window shows that screen whole, as large as it fits, centred, with black bars where the
// shapes differ, and clicks and touches land on the screen where it shows them (ScreenFit). While
// the simulated ad service has an advertisement up, a plain screen naming it covers the window.
// Frames are paced by the steady clock. On a machine without a display use SDL_VIDEODRIVER=dummy
// (or Xvfb); without sound, SDL_AUDIODRIVER=dummy, though a missing sound device only silences
// the game.
class DesktopBackend final : public Backend {
public:
    // Fails when no window can be opened (no video driver), and when SDL, finding no display, fell
    // back to a driver that shows nothing without SDL_VIDEODRIVER asking for one.
    [[nodiscard]] static Result<std::unique_ptr<DesktopBackend>> open(DesktopOptions options = {});
    ~DesktopBackend() override;
    DesktopBackend(DesktopBackend const&) = delete;
    DesktopBackend& operator=(DesktopBackend const&) = delete;

    void beginFrame(double frameSeconds, std::vector<BackendEvent>& events) override;
    void push(BackendEvent event) override { m_pushed.push_back(event); }
    double clockSeconds() const override;
    int screenWidth() const override { return m_sizes.screenWidth; }
    int screenHeight() const override { return m_sizes.screenHeight; }
    void present() override;
    void endFrame(double frameSeconds) override;
    void setSleepTimeout(int seconds) override;
    void openUrl(std::string const& url) override;

    bool hasSound() const { return m_audio && m_audio->isOpen(); }
    DesktopAudio& audio() { return *m_audio; }
    DesktopRenderer& renderer() { return *m_drawing; }
    SDL_Window& window() { return *m_window; }

private:
    using SteadyClock = std::chrono::steady_clock;

    DesktopBackend() = default;
    void readSizes();
    void connectSound();

    bool m_videoStarted { false };
    SdlWindow m_window;
    SdlRenderer m_renderer;
    std::unique_ptr<DesktopRenderer> m_drawing;
    std::unique_ptr<AdOverlay> m_adOverlay;
    std::unique_ptr<DesktopAudio> m_audio;
    DesktopEvents m_events;
    std::vector<BackendEvent> m_pushed;
    DesktopEvents::Sizes m_sizes;
    // The engine is made after its backend: its mixer is connected on the first frame.
    bool m_soundConnected { false };
    SteadyClock::time_point m_start { SteadyClock::now() };
    SteadyClock::time_point m_nextFrame { m_start };
};

} // namespace platform
