/*
 * Paints the whole output in one colour, then centres four lines of text on it, their sizes and
 * spacing derived from the output's height.
 */
#include "platform/backends/desktop/AdOverlay.h"

#include <algorithm>

namespace platform {

AdOverlay::AdOverlay(SDL_Renderer& renderer, TextLabels& labels)
    : m_renderer(renderer)
    , m_labels(labels)
{
}

void AdOverlay::draw(AdOnScreen const& ad)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&m_renderer, &width, &height);
    // A clip left by earlier drawing would keep the fill from covering everything.
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    SDL_SetRenderDrawColor(&m_renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(&m_renderer, nullptr);

    // Sizes follow the screen's height, as the game's own texts do on a portrait screen.
    int const unit = std::max(8, height / 40);
    SDL_Color const dim { 150, 156, 168, 255 };
    SDL_Color const bright { 240, 242, 246, 255 };
    // At a height of 800 the unit is 20, and the lines centre on 340, 390, 440 and 740.
    drawLine("Advertisement", unit, dim, height / 2 - 3 * unit, width);
    drawLine(ad.kind, 2 * unit, bright, height / 2 - unit / 2, width);
    drawLine(ad.placement.empty() ? "default placement" : "placement: " + ad.placement, unit, bright,
        height / 2 + 2 * unit, width);
    drawLine("simulated: it closes by itself", unit * 3 / 4, dim, height - 3 * unit, width);
}

void AdOverlay::drawLine(std::string const& text, int fontSize, SDL_Color colour, int centreY, int width)
{
    auto label = m_labels.label(text, fontSize, width * 9 / 10, TextAlignment::Center);
    // A line without a label or texture is left out; the others are still drawn.
    if (!label || !label->texture)
        return;
    // The tint stays on the texture after the copy, so each line sets its own.
    SDL_SetTextureColorMod(label->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(label->texture, colour.a);
    SDL_Rect const box { (width - label->width) / 2, centreY - label->height / 2, label->width,
        label->height };
    SDL_RenderCopy(&m_renderer, label->texture, nullptr, &box);
}

} // namespace platform
