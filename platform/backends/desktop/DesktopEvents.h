// DesktopEvents.h: turns SDL's window, keyboard, mouse and touch events into the engine's backend events.
#pragma once

#include "platform/core/BackendEvent.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace platform {

class DesktopEvents {
public:
    // The window's size in its own coordinates and in pixels (they differ on HiDPI screens).
    struct Sizes {
        int windowWidth { 1 };
        int windowHeight { 1 };
        int pixelWidth { 1 };
        int pixelHeight { 1 };
    };

    // Appends what event means to the engine (often nothing). sizes are the window's as it is
    // now, so a size change reports the new pixel size.
    void translate(SDL_Event const& event, Sizes const& sizes, std::vector<BackendEvent>& out);

    // Keys by their place on the keyboard, so W A S D stay where the fingers are on any layout.
    static Key keyFromScancode(SDL_Scancode code);

private:
    void translateWindow(SDL_WindowEvent const& event, Sizes const& sizes, std::vector<BackendEvent>& out);

    bool m_minimised { false };
    std::optional<SDL_FingerID> m_finger; // The touch that drives the one pointer.
};

} // namespace platform
