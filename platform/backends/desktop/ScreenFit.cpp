/*
 * Reduces the fit to one scale, one offset and the screen's height, all set in the constructor.
 * toOutput() and toScreen() apply them in opposite directions, each flipping the y axis.
 */
#include "platform/backends/desktop/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScreenFit::ScreenFit(int screenWidth, int screenHeight, int outputWidth, int outputHeight)
{
    // The scale stays 1 here, so toScreen() does not divide by zero.
    if (screenWidth <= 0 || screenHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
        m_screenHeight = float(std::max(0, outputHeight));
        m_area = { 0, 0, std::max(0, outputWidth), std::max(0, outputHeight) };
        return;
    }
    // The tighter side decides: a 1080 × 1920 screen in a 1920 × 1080 output gets scale 0.5625, so
    // 608 × 1080 pixels starting at x = 656.
    m_scale = std::min(float(outputWidth) / float(screenWidth), float(outputHeight) / float(screenHeight));
    int const width = std::clamp(int(std::lround(float(screenWidth) * m_scale)), 1, outputWidth);
    int const height = std::clamp(int(std::lround(float(screenHeight) * m_scale)), 1, outputHeight);
    // Bars of whole pixels: the screen's edges stay sharp.
    m_area = { (outputWidth - width) / 2, (outputHeight - height) / 2, width, height };
    m_left = float(m_area.x);
    m_top = float(m_area.y);
    m_screenHeight = float(screenHeight);
}

SDL_FRect ScreenFit::toOutput(ScreenRect const& rect) const
{
    return { m_left + rect.min.x * m_scale, m_top + (m_screenHeight - rect.min.y - rect.size.y) * m_scale,
        rect.size.x * m_scale, rect.size.y * m_scale };
}

Vector2 ScreenFit::toScreen(float outputX, float outputY) const
{
    return { (outputX - m_left) / m_scale, m_screenHeight - (outputY - m_top) / m_scale };
}

} // namespace platform
