// DesktopEvents.h: turns SDL's window, keyboard, mouse and touch events into the engine's backend events.
#pragma once

#include "platform/backends/desktop/ScreenFit.h"
#include "platform/core/BackendEvent.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace platform {

class DesktopEvents {
public:
    // The window's size in its own coordinates and in pixels (they differ on HiDPI screens), and
    // the size of the screen the game sees in it (0 × 0: the window's pixels, one to one).
    struct Sizes {
        int windowWidth { 1 };
        int windowHeight { 1 };
        int pixelWidth { 1 };
        int pixelHeight { 1 };
        int screenWidth { 0 };
        int screenHeight { 0 };

        // The screen as the window shows it.
        ScreenFit fit() const;
    };

    // Appends what event means to the engine (often nothing). sizes are the window's as it is
    // now. Pointer positions are on the screen as the window shows it fitted (outside the
    // screen's rectangle on the bars around it); a window resized shows the same screen and
    // reports no new size.
    void translate(SDL_Event const& event, Sizes const& sizes, std::vector<BackendEvent>& out);

    // Keys by their place on the keyboard, so W A S D stay where the fingers are on any layout.
    static Key keyFromScancode(SDL_Scancode code);

private:
    void translateWindow(SDL_WindowEvent const& event, std::vector<BackendEvent>& out);

    bool m_minimised { false };
    std::optional<SDL_FingerID> m_finger; // The touch that drives the one pointer.
};

} // namespace platform
