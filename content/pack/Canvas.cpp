/*
 * Rasterises shapes into one RGBA byte buffer, rows top to bottom, with colour stored unmultiplied
 * by alpha. Each fill method hands fillCoverage a bounding box and an inside test; fillCoverage
 * counts sample hits per pixel and blend mixes the colour in by that fraction. Text takes the same
 * path, with one rounded rectangle for each lit font pixel. Calls paint over earlier ones, so
 * their order decides what ends up on top.
 */
#include "content/pack/Canvas.h"

#include "content/pack/BitmapFont.h"

#include <algorithm>
#include <cmath>

namespace content {

Canvas::Colour Canvas::fromHsv(double hue, double saturation, double value, std::uint8_t alpha)
{
    // Wraps any finite hue into one turn: -30 becomes 330 and 360 becomes 0.
    hue -= 360.0 * std::floor(hue / 360.0);
    double const chroma = value * saturation;
    double const sector = hue / 60.0;
    double const rest = sector - 2.0 * std::floor(sector / 2.0);
    double const x = chroma * (1.0 - std::fabs(rest - 1.0));
    double r = 0, g = 0, b = 0;
    // Hue 90 at full saturation and value gives sector 1.5 and x 0.5, hence (128, 255, 0). The
    // default takes sector 5, and also 6, which a tiny negative hue reaches when the wrap rounds
    // to 360; x is 0 there, so it still yields red.
    switch (int(sector)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    // Lifts all three channels equally, so that the largest equals value.
    double const m = value - chroma;
    auto channel = [m](double c) { return std::uint8_t(std::clamp(std::lround((c + m) * 255.0), 0L, 255L)); };
    return { channel(r), channel(g), channel(b), alpha };
}

Canvas::Colour Canvas::scaled(Colour colour, double factor)
{
    auto channel = [factor](std::uint8_t c) {
        // Clamped before narrowing: 200 scaled by 1.5 is 300 and stays at 255 instead of wrapping
        // to 44.
        return std::uint8_t(std::clamp(std::lround(double(c) * factor), 0L, 255L));
    };
    return { channel(colour.r), channel(colour.g), channel(colour.b), colour.a };
}

Canvas::Canvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_rgba(std::size_t(width) * std::size_t(height) * 4, 0)
{
}

template <class Inside>
void Canvas::fillCoverage(double left, double top, double right, double bottom, Colour colour, Inside inside)
{
    // Clipping the box to the canvas is what keeps blend's unchecked index in range. The far edges
    // are inclusive and may add a row or column that scores no hits.
    int const x0 = std::max(0, int(std::floor(left)));
    int const y0 = std::max(0, int(std::floor(top)));
    int const x1 = std::min(m_width - 1, int(std::ceil(right)));
    int const y1 = std::min(m_height - 1, int(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(Point { x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0 }) ? 1 : 0;
            }
            // 8 hits of 16 blend at half strength. Details narrower than the quarter-pixel sample
            // spacing can fall between samples and vanish.
            if (hits > 0)
                blend(x, y, colour, hits / 16.0);
        }
    }
}

void Canvas::fillPolygon(std::span<Point const> points, Colour colour)
{
    // Also guards points[0] and the size() - 1 below against an empty span.
    if (points.size() < 3)
        return;
    double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (auto const& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    fillCoverage(left, top, right, bottom, colour, [points](Point p) {
        // Even-odd rule over the edges.
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Point const a = points[i];
            Point const b = points[j];
            // The first test picks edges that straddle the sample's row. It rejects horizontal
            // edges, so the division never meets a zero height, and counts a vertex shared by two
            // edges consistently. Areas enclosed twice come out as holes.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    });
}

void Canvas::fillCircle(Point centre, double radius, Colour colour)
{
    fillCoverage(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, colour,
        [centre, radius](Point p) {
            double const dx = p.x - centre.x;
            double const dy = p.y - centre.y;
            return dx * dx + dy * dy <= radius * radius;
        });
}

void Canvas::fillRing(Point centre, double inner, double outer, Colour colour)
{
    fillCoverage(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, colour,
        [centre, inner, outer](Point p) {
            double const dx = p.x - centre.x;
            double const dy = p.y - centre.y;
            double const distance = dx * dx + dy * dy;
            return distance <= outer * outer && distance >= inner * inner;
        });
}

void Canvas::fillRoundedRect(
    double left, double top, double right, double bottom, double radius, Colour colour)
{
    fillCoverage(left, top, right, bottom, colour, [=](Point p) {
        if (p.x < left || p.x > right || p.y < top || p.y > bottom)
            return false;
        // Pulls the sample to the nearest point of the rectangle inset by radius, so only corners
        // are rounded: with left and top 0 and radius 3, (1, 1) is kept (8 <= 9) and (0.5, 0.5) is
        // dropped (12.5 > 9). Radius 0 leaves a sharp rectangle. The radius must not exceed half
        // of either side, as clamp needs ordered bounds.
        double const cx = std::clamp(p.x, left + radius, right - radius);
        double const cy = std::clamp(p.y, top + radius, bottom - radius);
        double const dx = p.x - cx;
        double const dy = p.y - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void Canvas::drawText(std::string_view text, Point centre, int scale, Colour colour)
{
    // Whole pixels: the square font pixels land on the picture's own.
    double const width = double(text.size()) * (BitmapFont::glyphWidth + 1) * scale - scale;
    // Rounds the left and top edges, not the centre: two characters at scale 1 are 11 wide, so
    // centre 20 moves to 20.5 and the text starts at 15.
    Point const snapped { std::floor(centre.x - width / 2 + 0.5) + width / 2,
        std::floor(centre.y - BitmapFont::glyphHeight * scale / 2.0 + 0.5)
            + BitmapFont::glyphHeight * scale / 2.0 };
    drawText(text, snapped, Point { double(scale), double(scale) }, colour);
}

void Canvas::drawText(std::string_view text, Point centre, Point cell, Colour colour, double grow)
{
    if (text.empty())
        return;
    double const advance = (BitmapFont::glyphWidth + 1) * cell.x;
    // Each character advances six cells, five of glyph and one of gap; the gap after the last is
    // taken off so that the visible text is centred.
    double const left = centre.x - (double(text.size()) * advance - cell.x) / 2;
    double const top = centre.y - BitmapFont::glyphHeight * cell.y / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto const rows = BitmapFont::glyph(text[i]);
        for (int row = 0; row < BitmapFont::glyphHeight; ++row) {
            for (int column = 0; column < BitmapFont::glyphWidth; ++column) {
                if (!(rows[std::size_t(row)] & (0x10 >> column)))
                    continue;
                double const x = left + double(i) * advance + column * cell.x;
                double const y = top + row * cell.y;
                // Cells are blended one by one, so a translucent colour builds up where grown
                // neighbours overlap.
                fillRoundedRect(x - grow, y - grow, x + cell.x + grow, y + cell.y + grow, grow, colour);
            }
        }
    }
}

// Source-over blending; x and y must lie on the canvas. An opaque 200 at half coverage over opaque
// black gives 100, while over an empty pixel it stays 200 with alpha 128, so edges keep their
// colour.
void Canvas::blend(int x, int y, Colour colour, double coverage)
{
    std::uint8_t* pixel = &m_rgba[(std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4];
    double const source = colour.a / 255.0 * coverage;
    double const destination = pixel[3] / 255.0;
    double const alpha = source + destination * (1.0 - source);
    // Nothing visible on either side; going on would divide by zero.
    if (alpha <= 0)
        return;
    auto mix = [&](std::uint8_t src, std::uint8_t dst) {
        double const value = (src * source + dst * destination * (1.0 - source)) / alpha;
        return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
    };
    pixel[0] = mix(colour.r, pixel[0]);
    pixel[1] = mix(colour.g, pixel[1]);
    pixel[2] = mix(colour.b, pixel[2]);
    pixel[3] = std::uint8_t(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
}

// Moves the pixels out without copying. The canvas keeps its size but not its buffer, so this must
// be the last call on it.
Picture Canvas::take(std::string name)
{
    return Picture { std::move(name), m_width, m_height, std::move(m_rgba) };
}

} // namespace content
