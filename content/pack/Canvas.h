// Canvas.h: an RGBA drawing surface for the generated sprites: filled shapes and pixel text.
#pragma once

#include "content/pack/Picture.h"
#include "platform/core/Color32.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct Point {
    double x { 0 }; // Pixels from the left edge.
    double y { 0 }; // Pixels from the top edge.
};

class Canvas {
public:
    using Colour = platform::Color32;

    Canvas(int width, int height);

    // Hue in degrees [0..360), saturation and value [0..1].
    static Colour fromHsv(double hue, double saturation, double value, std::uint8_t alpha = 255);
    // Brighter above 1, darker below; alpha kept.
    static Colour scaled(Colour colour, double factor);

    // Shapes are smoothed at their edges by 4 × 4 samples per pixel, blended over what is there.
    void fillPolygon(std::span<Point const> points, Colour colour);
    void fillCircle(Point centre, double radius, Colour colour);
    // The band between two circles of one centre.
    void fillRing(Point centre, double inner, double outer, Colour colour);
    void fillRoundedRect(double left, double top, double right, double bottom, double radius, Colour colour);
    // Text in the 5 × 7 font, each font pixel a square of `scale` pixels, centred on the point.
    void drawText(std::string_view text, Point centre, int scale, Colour colour);
    // The same with font pixels of cell's width and height, each grown by grow on every side and
    // rounded by as much, so that neighbours join into strokes (and a larger grow makes an outline).
    void drawText(std::string_view text, Point centre, Point cell, Colour colour, double grow = 0);

    Picture take(std::string name);

private:
    template <class Inside>
    void fillCoverage(double left, double top, double right, double bottom, Colour colour, Inside inside);
    void blend(int x, int y, Colour colour, double coverage);

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace content
