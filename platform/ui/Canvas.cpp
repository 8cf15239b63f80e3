/*
 * Works out the canvas scale and sizes from the current screen size on each call.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Screen.h"

#include <algorithm>

namespace platform {

float Canvas::scale()
{
    // At least one pixel a side keeps the scale above zero, since size() divides by it.
    float const width = float(std::max(1, Screen::width()));
    float const height = float(std::max(1, Screen::height()));
    // A 621 × 1500 screen gives min(0.5, 0.679) = 0.5, hence a canvas of 1242 × 3000 units.
    return std::min(width / referenceSize.x, height / referenceSize.y);
}

Vector2 Canvas::size()
{
    float const unit = scale();
    return { float(std::max(1, Screen::width())) / unit, float(std::max(1, Screen::height())) / unit };
}

ScreenRect Canvas::screenRect()
{
    return { { 0, 0 }, { float(std::max(1, Screen::width())), float(std::max(1, Screen::height())) } };
}

} // namespace platform
