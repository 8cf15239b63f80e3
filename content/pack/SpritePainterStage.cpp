/*
 * Paints the pose, hit effect and glow pictures, each on a Canvas of its own that is handed over
 * at the end through take with a name. Numbered requests are clamped first, and both the drawing
 * and the name use the clamped number. Poses go from a number to limb ends to two passes of the
 * same figure, while hit effects turn a frame number into a progress from 0 to 1 that drives size
 * and opacity. No state is kept between calls, so pictures can be made in any order.
 */
#include "content/pack/SpritePainter.h"

#include "content/pack/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace content {

namespace {

using Colour = Canvas::Colour;

// Picture y grows downwards, so angles turn clockwise on screen: from (64, 64), angle pi/2 and
// distance 10 give (64, 74), below the start.
Point along(Point from, double angle, double distance)
{
    return { from.x + std::cos(angle) * distance, from.y + std::sin(angle) * distance };
}

// A stroke of the given width from a to b with round ends.
void limb(Canvas& canvas, Point a, Point b, double width, Colour colour)
{
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    // The floor keeps the divisions below finite when a and b coincide. The quad then shrinks to a
    // point and the two circles leave a round dot.
    double const length = std::max(1e-6, std::hypot(dx, dy));
    double const nx = -dy / length * width / 2;
    double const ny = dx / length * width / 2;
    std::array<Point, 4> const quad { { { a.x + nx, a.y + ny }, { b.x + nx, b.y + ny },
        { b.x - nx, b.y - ny }, { a.x - nx, a.y - ny } } };
    canvas.fillPolygon(quad, colour);
    canvas.fillCircle(a, width / 2, colour);
    canvas.fillCircle(b, width / 2, colour);
}

// A star of points spikes between radii inner and outer.
std::vector<Point> star(Point centre, int points, double inner, double outer, double turn)
{
    std::vector<Point> shape;
    for (int i = 0; i < points * 2; ++i) {
        double const angle = turn + std::numbers::pi * i / points;
        shape.push_back(along(centre, angle, i % 2 == 0 ? outer : inner));
    }
    return shape;
}

// Where the limbs end, in pixels of the 128-pixel pose picture, with left meaning the picture's
// left. Shoulders and hips are fixed in drawFigure, so a pose differs by these four points alone.
struct Figure {
    Point leftHand;
    Point rightHand;
    Point leftFoot;
    Point rightFoot;
};

Figure figureOf(int direct)
{
    Point const leftFoot { 50, 124 };
    Point const rightFoot { 78, 124 };
    switch (direct) {
    case 1: // Left: the left arm points out to the side.
        return { { 6, 54 }, { 92, 92 }, { 40, 124 }, rightFoot };
    case 2: // Down: arms and knees go low and wide.
        return { { 26, 108 }, { 102, 108 }, { 34, 124 }, { 94, 124 } };
    case 3: // Up: the right arm points straight up.
        return { { 36, 92 }, { 84, 4 }, leftFoot, rightFoot };
    case 4: // Right.
        return { { 36, 92 }, { 122, 54 }, leftFoot, { 88, 124 } };
    case 5: // Special: both arms up in a wide V.
        return { { 12, 8 }, { 116, 8 }, { 38, 124 }, { 90, 124 } };
    default: // Idle.
        return { { 36, 92 }, { 92, 92 }, leftFoot, rightFoot };
    }
}

// Every part gains grow pixels on each side: radii take grow once, limb widths twice, so a
// 12-pixel arm becomes 18 at grow 3. Feet at y 124 have round ends of radius 7 or more and run
// past the 128-pixel edge, which leaves the cropping to Canvas.
void drawFigure(Canvas& canvas, Figure const& figure, double grow, Colour colour)
{
    Point const leftShoulder { 48, 58 };
    Point const rightShoulder { 80, 58 };
    Point const leftHip { 54, 94 };
    Point const rightHip { 74, 94 };
    canvas.fillRoundedRect(44 - grow, 48 - grow, 84 + grow, 100 + grow, 12, colour);
    canvas.fillCircle({ 64, 28 }, 20 + grow, colour);
    limb(canvas, leftShoulder, figure.leftHand, 12 + 2 * grow, colour);
    limb(canvas, rightShoulder, figure.rightHand, 12 + 2 * grow, colour);
    limb(canvas, leftHip, figure.leftFoot, 14 + 2 * grow, colour);
    limb(canvas, rightHip, figure.rightFoot, 14 + 2 * grow, colour);
}

Colour faded(Colour colour, double alpha)
{
    // Rounds and clamps before narrowing, since a value above 255 would wrap round to a faint
    // alpha. An alpha of 200 at 0.5 becomes 100.
    colour.a = std::uint8_t(std::clamp(std::lround(colour.a * alpha), 0L, 255L));
    return colour;
}

void paintEffect(Canvas& canvas, int effect, double progress, Colour colour)
{
    double const size = SpritePainter::effectSize;
    Point const centre { size / 2, size / 2 };
    // Opacity falls from 1 to 0.25, not to 0, so the last drawn frame still shows; the blank frame
    // after it ends the effect.
    double const fade = 1.0 - 0.75 * progress;
    Colour const main = faded(colour, fade);
    Colour const bright = faded(Canvas::scaled(colour, 1.4), fade);
    // Every effect starts with a white flash at the arrow.
    canvas.fillCircle(centre, 26 * (1 - progress) + 2, faded(Colour { 255, 255, 255, 220 }, 1 - progress));
    switch (effect) {
    case 0: // A ring that widens.
        // The ring's band thins from 10 to 6 pixels while its outer radius goes from 28 to 62,
        // just inside the tile's half side of 64.
        canvas.fillRing(centre, 18 + 38 * progress, 28 + 34 * progress, main);
        break;
    case 1: // Rays bursting out.
        for (int ray = 0; ray < 8; ++ray) {
            double const angle = std::numbers::pi / 4 * ray;
            std::array<Point, 3> const spike { along(centre, angle - 0.12, 12 + 22 * progress),
                along(centre, angle + 0.12, 12 + 22 * progress), along(centre, angle, 34 + 28 * progress) };
            canvas.fillPolygon(spike, main);
        }
        break;
    case 2: // Sparkles flying apart.
        for (int spark = 0; spark < 6; ++spark) {
            Point const at = along(centre, std::numbers::pi / 3 * spark + 0.5, 14 + 40 * progress);
            canvas.fillPolygon(star(at, 4, 3, 14 * (1 - progress) + 6, 0), main);
        }
        break;
    case 3: // Flames rising from the arrow.
        for (int flame = 0; flame < 5; ++flame) {
            double const x = 24 + 20 * flame;
            // Even flames climb from y 66 to 16, odd ones from 75 to 40, while their feet stay
            // put.
            double const tip = 96 - (30 + 50 * progress) * (flame % 2 == 0 ? 1.0 : 0.7);
            std::array<Point, 4> const tongue { { { x - 10, 104 }, { x, tip }, { x + 10, 104 },
                { x, 112 } } };
            canvas.fillPolygon(tongue, flame % 2 == 0 ? main : bright);
        }
        break;
    case 4: // Two rings, one inside the other.
        // The rings touch at progress 0, both at radius 10, and drift apart to a gap of 18 pixels
        // at progress 1.
        canvas.fillRing(centre, 10 + 44 * progress, 16 + 44 * progress, main);
        canvas.fillRing(centre, 4 + 26 * progress, 10 + 26 * progress, bright);
        break;
    case 5: // Lightning on the diagonals.
        for (int bolt = 0; bolt < 4; ++bolt) {
            double const angle = std::numbers::pi / 4 + std::numbers::pi / 2 * bolt;
            double const reach = 24 + 36 * progress;
            Point const a = along(centre, angle, 10);
            // The elbow sits 8 pixels to one side of the diagonal, which gives the bolt its kink.
            Point const b = along(along(centre, angle, reach * 0.55), angle + std::numbers::pi / 2, 8);
            Point const c = along(centre, angle, reach);
            limb(canvas, a, b, 8, main);
            limb(canvas, b, c, 8, main);
            // The thin bright core goes on after both wide strokes; drawn earlier, it would be
            // covered at the elbow.
            limb(canvas, a, b, 3, bright);
            limb(canvas, b, c, 3, bright);
        }
        break;
    case 6: { // A square shock wave, turned a quarter.
        double const outer = 22 + 36 * progress;
        double const inner = outer - 10;
        std::vector<Point> frame;
        // One path holds both outlines: corner 4 repeats corner 0, closing the outer loop before
        // the path steps inwards. Both loops wind the same way, so the open centre depends on
        // fillPolygon using the even-odd rule.
        for (double r : { outer, inner }) {
            for (int corner = 0; corner <= 4; ++corner)
                frame.push_back(along(centre, std::numbers::pi / 2 * corner, r));
        }
        canvas.fillPolygon(frame, main);
        break;
    }
    default: // Petals opening round the arrow.
        for (int petal = 0; petal < 8; ++petal) {
            // The extra pi/8 turns the petals off the axes, so the first points 22.5 degrees below
            // the horizontal.
            double const angle = std::numbers::pi / 4 * petal + std::numbers::pi / 8;
            double const near = 10 + 20 * progress;
            double const far = 30 + 30 * progress;
            std::array<Point, 4> const leaf { along(centre, angle, near),
                along(along(centre, angle, (near + far) / 2), angle + std::numbers::pi / 2, 7),
                along(centre, angle, far),
                along(along(centre, angle, (near + far) / 2), angle - std::numbers::pi / 2, 7) };
            canvas.fillPolygon(leaf, petal % 2 == 0 ? main : bright);
        }
        break;
    }
}

} // namespace

Picture SpritePainter::pose(int direct)
{
    direct = std::clamp(direct, 0, poseCount - 1);
    Canvas canvas(poseSize, poseSize);
    Figure const figure = figureOf(direct);
    // The whole dark figure goes down before the light one, so its 3-pixel rim shows round the
    // outline but not where limbs join the body.
    drawFigure(canvas, figure, 3, Colour { 70, 70, 80, 255 });
    drawFigure(canvas, figure, 0, Colour { 240, 240, 245, 255 });
    if (direct == 5) {
        // The stars sit on the hands; these centres repeat the ones in figureOf's case 5 and must
        // move with them.
        canvas.fillPolygon(star({ 12, 8 }, 5, 4, 10, 0), Colour { 255, 255, 255, 255 });
        canvas.fillPolygon(star({ 116, 8 }, 5, 4, 10, 0), Colour { 255, 255, 255, 255 });
    }
    return canvas.take("Pose_" + std::string(SpritePainter::poseNames[std::size_t(direct)]));
}

Picture SpritePainter::hitEffect(int effect, int frame)
{
    effect = std::clamp(effect, 0, effectCount - 1);
    // The upper bound is effectFrames itself, so frame 6 is valid and skips the painting below.
    frame = std::clamp(frame, 0, effectFrames);
    Canvas canvas(effectSize, effectSize);
    if (frame < effectFrames) {
        Colour const colour = Canvas::fromHsv(effectHues[std::size_t(effect)], 0.85, 1.0);
        // Dividing by effectFrames - 1 makes the last drawn frame land on progress 1: frame 2
        // gives 0.4, frame 5 gives 1.
        paintEffect(canvas, effect, double(frame) / (effectFrames - 1), colour);
    }
    return canvas.take("HitEffect_" + std::to_string(effect) + "_" + std::to_string(frame));
}

Picture SpritePainter::noEffect()
{
    Canvas canvas(effectSize, effectSize);
    double const size = effectSize;
    Point const centre { size / 2, size / 2 };
    Colour const mark { 150, 150, 165, 255 };
    canvas.fillRoundedRect(0, 0, size, size, 16, Colour { 40, 40, 55, 255 });
    canvas.fillRing(centre, 34, 44, mark);
    // Runs from upper right to lower left, ending at radius 40, within the ring's band of 34 to
    // 44.
    limb(canvas, along(centre, -std::numbers::pi / 4, 40), along(centre, 3 * std::numbers::pi / 4, 40), 9,
        mark);
    return canvas.take("NoEffect");
}

Picture SpritePainter::laneGlow(int lane)
{
    lane = std::clamp(lane, 0, 3);
    Canvas canvas(effectSize, effectSize);
    Point const centre { effectSize / 2.0, effectSize / 2.0 };
    Colour const colour = Canvas::fromHsv(laneHues[std::size_t(lane)], 0.6, 1.0, 200);
    canvas.fillRing(centre, 50, 62, colour);
    // The fainter inner band stops at 50, where the main ring starts, so the two do not overlap.
    canvas.fillRing(centre, 44, 50, faded(colour, 0.5));
    return canvas.take("LaneGlow_" + std::string(laneNames[std::size_t(lane)]));
}

Picture SpritePainter::holdGlow(int lane)
{
    lane = std::clamp(lane, 0, 3);
    Canvas canvas(effectSize, effectSize);
    Point const centre { effectSize / 2.0, effectSize / 2.0 };
    Colour const colour = Canvas::fromHsv(laneHues[std::size_t(lane)], 0.5, 1.0);
    // Brightest just outside the receptor, fading outwards; the arrow itself is left clear.
    for (int step = 0; step < 8; ++step) {
        // Eight bands of 3 pixels meet edge to edge from radius 40 to 64, the tile's half side.
        // Opacity steps from 0.55 down to about 0.07.
        double const inner = 40 + 3 * step;
        canvas.fillRing(centre, inner, inner + 3, faded(colour, 0.55 * (1 - step / 8.0)));
    }
    return canvas.take("HoldGlow_" + std::string(laneNames[std::size_t(lane)]));
}

Picture SpritePainter::blank()
{
    Canvas canvas(4, 4);
    return canvas.take("Blank");
}

} // namespace content
