// ScreenFit.h: the game's screen fitted into a window's drawable area, and back: drawn places and the
// clicks on them.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/ui/ScreenRect.h"

#include <SDL.h>

namespace platform {

// The screen keeps the size the game laid itself out for; the window may have any other. The
// screen is shown whole, as large as fits, centred, with bars on the two sides (a wider window) or
// above and below (a taller one). The screen's space is the draw list's (pixels from the bottom
// left, y up); the output's is SDL's (pixels from the top left, y down).
class ScreenFit {
public:
    ScreenFit() = default;
    // A screen or an output without area fits one to one.
    ScreenFit(int screenWidth, int screenHeight, int outputWidth, int outputHeight);

    float scale() const { return m_scale; } // Output pixels per screen pixel.
    // Where the screen lies in the output, in whole pixels.
    SDL_Rect area() const { return m_area; }

    SDL_FRect toOutput(ScreenRect const& rect) const;
    // A point of the output on the screen: outside the screen's rectangle for a point on the bars.
    Vector2 toScreen(float outputX, float outputY) const;

private:
    float m_scale { 1 };
    float m_left { 0 };
    float m_top { 0 };
    float m_screenHeight { 0 };
    SDL_Rect m_area { 0, 0, 0, 0 };
};

} // namespace platform
