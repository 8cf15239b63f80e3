// AdOverlay.h: what the window shows while the simulated ad service has an advertisement up.
#pragma once

#include "platform/backends/desktop/TextLabels.h"
#include "platform/services/AdMediation.h"

#include <SDL.h>

#include <string>

namespace platform {

// A real advertisement covers the game until it closes; the simulated one has nothing to show, so
// a plain screen names its kind and placement in its place, and the game is not seen to freeze.
class AdOverlay {
public:
    // The renderer and the labels must outlive this. The labels are the frame's own (their frames are
    // counted where the frame is drawn), so that the font is read and held once.
    AdOverlay(SDL_Renderer& renderer, TextLabels& labels);

    // Covers the whole target.
    void draw(AdOnScreen const& ad);

    static constexpr SDL_Color background { 24, 26, 31, 255 };

private:
    void drawLine(std::string const& text, int fontSize, SDL_Color colour, int centreY, int width);

    SDL_Renderer& m_renderer;
    TextLabels& m_labels;
};

} // namespace platform
