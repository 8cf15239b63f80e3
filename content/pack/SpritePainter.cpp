/*
 * Draws the pack's note, icon, countdown and grade pictures in code, each on a canvas of its own
 * that is handed out under its sprite name. A note shape starts as an outline in a unit box, is
 * scaled about its centre, then turned to its lane and mapped to pixels. The skin number carries
 * two choices: skin % 5 is the shape family and skin / 5 the colour group. Layers are painted from
 * back to front, so changing the order of the drawing calls would hide the smaller or brighter
 * ones.
 */
#include "content/pack/SpritePainter.h"

#include "content/pack/Canvas.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace content {

namespace {

using Colour = Canvas::Colour;

// Needs skin in 0..14 and lane in 0..3, which the callers ensure by clamping; a larger skin would
// index past the three-entry tables.
Colour laneColour(int skin, int lane)
{
    // Each group of five skins turns the lane hues and changes saturation and brightness.
    int const group = skin / 5;
    // The middle group turns the hue the other way: skin 2 adds 48 degrees to the lane's hue, and
    // skin 7 takes 48 away. Skin 12 adds 48 like skin 2 and differs from it in saturation and
    // brightness.
    double const hue = SpritePainter::laneHues[std::size_t(lane)] + 24.0 * (skin % 5) * (group == 1 ? -1 : 1);
    static constexpr std::array<double, 3> saturations { 0.75, 0.55, 0.95 };
    static constexpr std::array<double, 3> values { 0.95, 1.0, 0.8 };
    return Canvas::fromHsv(hue, saturations[std::size_t(group)], values[std::size_t(group)]);
}

// Shapes are drawn pointing up in a box of [-1, 1]²; the lane turns them.
Point turned(Point p, int lane, double size)
{
    // With y growing downwards, the tip (0, -1) goes to (-1, 0) for left, (0, 1) for down and (1,
    // 0) for right. Left and down are mirrorings, not rotations, which makes no difference while
    // the shapes are symmetrical about their vertical axis; a lopsided shape would come out
    // reversed in those lanes.
    Point q = p;
    switch (lane) {
    case 0: // Left.
        q = { p.y, p.x };
        break;
    case 1: // Down.
        q = { p.x, -p.y };
        break;
    case 3: // Right.
        q = { -p.y, p.x };
        break;
    default:
        break;
    }
    // Maps -1..1 to 0..size: at size 100, -1 becomes 0, 0 becomes 50 and 1 becomes 100.
    double const half = size / 2.0;
    return { half + q.x * half, half + q.y * half };
}

std::vector<Point> shapeFor(int family, double scale)
{
    std::vector<Point> shape;
    switch (family) {
    case 0: // A classic arrow.
        shape = { { 0, -0.85 }, { 0.8, -0.05 }, { 0.32, -0.05 }, { 0.32, 0.8 }, { -0.32, 0.8 },
            { -0.32, -0.05 }, { -0.8, -0.05 } };
        break;
    case 1: // A chevron.
        shape
            = { { 0, -0.8 }, { 0.85, 0.05 }, { 0.85, 0.55 }, { 0, -0.25 }, { -0.85, 0.55 }, { -0.85, 0.05 } };
        break;
    case 2: // A plain triangle.
        shape = { { 0, -0.85 }, { 0.85, 0.7 }, { -0.85, 0.7 } };
        break;
    case 3: // A stubby arrow for the disc.
        shape = { { 0, -0.6 }, { 0.55, 0.0 }, { 0.2, 0.0 }, { 0.2, 0.55 }, { -0.2, 0.55 }, { -0.2, 0.0 },
            { -0.55, 0.0 } };
        break;
    default: // A diamond, drawn longer towards its point.
        shape = { { 0, -0.9 }, { 0.7, 0.1 }, { 0, 0.8 }, { -0.7, 0.1 } };
        break;
    }
    // The scaling is about the origin, which is the middle of the box, so copies of a shape at
    // different scales nest inside each other and leave a border between them.
    for (auto& p : shape)
        p = { p.x * scale, p.y * scale };
    return shape;
}

std::vector<Point> placed(std::vector<Point> const& shape, int lane, double size)
{
    std::vector<Point> out;
    out.reserve(shape.size());
    for (auto const& p : shape)
        out.push_back(turned(p, lane, size));
    return out;
}

} // namespace

Picture SpritePainter::noteArrow(int skin, int lane)
{
    // Clamped before anything is derived, so that colour, shape and name come from the same
    // numbers: skin 99 is drawn and named as skin 14.
    skin = std::clamp(skin, 0, 14);
    lane = std::clamp(lane, 0, 3);
    Canvas canvas(arrowSize, arrowSize);
    Colour const colour = laneColour(skin, lane);
    Colour const outline = Canvas::scaled(colour, 0.35);
    int const family = skin % 5;
    double const size = arrowSize;
    // In this family the disc carries the outline and the lane colour, and the small arrow on it
    // is white. The radii 0.47 and 0.41 leave a ring 0.06 of the picture wide.
    if (family == 3) {
        canvas.fillCircle({ size / 2, size / 2 }, size * 0.47, outline);
        canvas.fillCircle({ size / 2, size / 2 }, size * 0.41, colour);
        canvas.fillPolygon(placed(shapeFor(family, 1.0), lane, size), Colour { 255, 255, 255, 235 });
    } else {
        // Dark border, body and bright centre are one shape at three scales. There is little room
        // above 1.08: the diamond's tip at 0.9 then reaches 0.972, just inside the box, and would
        // be cut off beyond 1.11.
        canvas.fillPolygon(placed(shapeFor(family, 1.08), lane, size), outline);
        canvas.fillPolygon(placed(shapeFor(family, 0.9), lane, size), colour);
        canvas.fillPolygon(placed(shapeFor(family, 0.45), lane, size), Canvas::scaled(colour, 1.35));
    }
    return canvas.take("NoteArrow_" + std::to_string(skin) + "_" + std::string(laneNames[std::size_t(lane)]));
}

// Uses the same colour, family and outer scales as noteArrow, so an arrow drawn over its receptor
// has the same silhouette.
Picture SpritePainter::receptor(int skin, int lane, ReceptorState state)
{
    skin = std::clamp(skin, 0, 14);
    lane = std::clamp(lane, 0, 3);
    Canvas canvas(arrowSize, arrowSize);
    Colour const colour = laneColour(skin, lane);
    double const size = arrowSize;
    Point const centre { size / 2, size / 2 };
    int const family = skin % 5;
    Colour const white { 255, 255, 255, 255 };
    if (state == ReceptorState::Lit) {
        // A halo that thickens towards the mark.
        Colour halo = colour;
        halo.a = 30;
        // Six faint discs shrink from 0.5 to 0.375 of the size. The outer edge is covered by one
        // of them and the middle by all six, which gives the falloff. They come before the mark,
        // which has to lie on top.
        for (int step = 0; step < 6; ++step)
            canvas.fillCircle(centre, size * (0.5 - 0.025 * step), halo);
    }
    // Rest: a rim in the lane's colour round a dark hollow; lit: a white rim round a bright face.
    Colour const rim = state == ReceptorState::Lit ? white : Canvas::scaled(colour, 0.8);
    Colour const face
        = state == ReceptorState::Lit ? Canvas::scaled(colour, 1.3) : Colour { 16, 16, 24, 235 };
    Colour const core
        = state == ReceptorState::Lit ? Colour { 255, 255, 255, 230 } : Canvas::scaled(colour, 0.35);
    if (family == 3) {
        canvas.fillCircle(centre, size * 0.47, rim);
        canvas.fillCircle(centre, size * 0.40, face);
        canvas.fillPolygon(placed(shapeFor(family, 1.0), lane, size), core);
    } else {
        canvas.fillPolygon(placed(shapeFor(family, 1.08), lane, size), rim);
        // The face is smaller than the 0.9 body of a note arrow, so the receptor's rim is the
        // wider of the two.
        canvas.fillPolygon(placed(shapeFor(family, 0.84), lane, size), face);
        canvas.fillPolygon(placed(shapeFor(family, 0.45), lane, size), core);
    }
    std::string const name = state == ReceptorState::Lit ? "ReceptorLit_" : "Receptor_";
    return canvas.take(name + std::to_string(skin) + "_" + std::string(laneNames[std::size_t(lane)]));
}

Picture SpritePainter::noteTail(int skin, int lane)
{
    skin = std::clamp(skin, 0, 14);
    lane = std::clamp(lane, 0, 3);
    Canvas canvas(tailWidth, tailHeight);
    Colour colour = laneColour(skin, lane);
    colour.a = 210;
    // Leaves two clear pixels at the left and right but runs the full height.
    canvas.fillRoundedRect(2, 0, tailWidth - 2, tailHeight, 8, colour);
    Colour core = Canvas::scaled(colour, 1.4);
    // The core starts as a scaled copy of the tail colour and gets its own, higher alpha here. It
    // covers the middle 30 percent of the width, from 0.35 to 0.65.
    core.a = 230;
    canvas.fillRoundedRect(tailWidth * 0.35, 0, tailWidth * 0.65, tailHeight, 3, core);
    return canvas.take("NoteTail_" + std::to_string(skin) + "_" + std::string(laneNames[std::size_t(lane)]));
}

Picture SpritePainter::icon(std::string_view name, int index, int count, IconShape shape)
{
    Canvas canvas(iconSize, iconSize);
    double const size = iconSize;
    // Spreads the hues evenly: index 9 of 36 is 90 degrees. The 360.0 keeps the division from
    // truncating, and the lower bound of 1 keeps a count of 0 from dividing by zero.
    Colour const colour = Canvas::fromHsv(360.0 * index / std::max(1, count), 0.6, 0.9);
    Colour const rim = Canvas::scaled(colour, 0.45);
    if (shape == IconShape::Round) {
        canvas.fillCircle({ size / 2, size / 2 }, size * 0.48, rim);
        canvas.fillCircle({ size / 2, size / 2 }, size * 0.42, colour);
    } else {
        // The insets of 2 and 10 pixels leave a rim 8 pixels wide.
        canvas.fillRoundedRect(2, 2, size - 2, size - 2, 24, rim);
        canvas.fillRoundedRect(10, 10, size - 10, size - 10, 18, colour);
    }
    // front() on an empty string_view is undefined, so an empty name gets an icon without a
    // letter.
    std::string const initial = name.empty() ? std::string() : std::string(1, name.front());
    // The shadow, 4 pixels down and to the right, has to be drawn before the white letter that
    // partly covers it.
    canvas.drawText(initial, { size / 2 + 4, size / 2 + 4 }, 10, Colour { 0, 0, 0, 110 });
    canvas.drawText(initial, { size / 2, size / 2 }, 10, Colour { 255, 255, 255, 255 });
    return canvas.take(std::string(name) + "_icon");
}

Picture SpritePainter::countdown(int count)
{
    count = std::clamp(count, 0, 3);
    constexpr int size = 192;
    Canvas canvas(size, size);
    std::string const text = count == 0 ? "GO" : std::to_string(count);
    // "GO" has two letters to fit where the other counts have a single digit, hence the smaller
    // scale.
    int const scale = count == 0 ? 14 : 20;
    Point const centre { size / 2.0, size / 2.0 };
    Colour const shadow { 30, 20, 60, 200 };
    // Steps through -6, 0 and 6 on both axes, so nine dark copies form an even border round the
    // text that is drawn over them afterwards.
    for (int dy = -6; dy <= 6; dy += 6) {
        for (int dx = -6; dx <= 6; dx += 6)
            canvas.drawText(text, { centre.x + dx, centre.y + dy }, scale, shadow);
    }
    Colour const fill = count == 0 ? Colour { 120, 255, 140, 255 } : Colour { 255, 235, 120, 255 };
    canvas.drawText(text, centre, scale, fill);
    return canvas.take("Countdown_" + std::to_string(count));
}

Picture SpritePainter::grade(int grade)
{
    grade = std::clamp(grade, 0, 3);
    // words and colours are both indexed by grade and must stay in the same order.
    static constexpr std::array<std::string_view, 4> words { "PERFECT", "GOOD", "BAD", "MISS" };
    static constexpr std::array<Colour, 4> colours { { { 255, 215, 70, 255 }, { 110, 230, 120, 255 },
        { 255, 150, 60, 255 }, { 170, 170, 185, 255 } } };
    Canvas canvas(gradeWidth, gradeHeight);
    Point const centre { gradeWidth / 2.0, gradeHeight / 2.0 };
    // Letters taller than wide, so that the longest word fits a lane and still reads at a glance;
    // each drawn twice a little apart for heavier strokes, then outlined.
    Point const cell { 5.6, 10 };
    std::string_view const word = words[std::size_t(grade)];
    for (double dx : { -1.2, 1.2 })
        canvas.drawText(word, { centre.x + dx, centre.y }, cell, Colour { 20, 20, 30, 235 }, 3);
    // A second loop, not a second call in the first one: otherwise the dark copy at +1.2 would
    // paint over the coloured copy at -1.2.
    for (double dx : { -1.2, 1.2 })
        canvas.drawText(word, { centre.x + dx, centre.y }, cell, colours[std::size_t(grade)], 0.5);
    return canvas.take("Grade_" + std::to_string(grade));
}

} // namespace content
