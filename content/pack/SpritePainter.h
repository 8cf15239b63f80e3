// SpritePainter.h: draws the pack's pictures: note arrows and tails per skin, icons, countdown, grades,
// the characters' poses, the hit effects' frames and the lane buttons' glow.
#pragma once

#include "content/pack/Picture.h"

#include <array>
#include <string_view>

namespace content {

class SpritePainter {
public:
    static constexpr int arrowSize = 96;
    static constexpr int tailWidth = 24;
    static constexpr int tailHeight = 96;
    static constexpr int iconSize = 128; // Icons show at their native size.

    enum class IconShape { Round, Square };

    // skin 0..14 sets the shape family and the colours, lane 0..3 the direction.
    static Picture noteArrow(int skin, int lane);
    // The hit line's mark of a lane, in its notes' shape: at rest a hollow outline, so that it is
    // never taken for a note; lit while the lane is pressed, white-rimmed in a halo of its colour.
    enum class ReceptorState { Rest, Lit };
    static Picture receptor(int skin, int lane, ReceptorState state);
    static Picture noteTail(int skin, int lane);
    // Named name + "_icon"; hue from index, initial letter of the name on it.
    static Picture icon(std::string_view name, int index, int count, IconShape shape);
    // index = count: "GO" for 0, the digit otherwise.
    static Picture countdown(int count);
    // Judgement grades 0..3, best first: the word in tall block letters, every grade's picture the
    // same size, the longest word filling its width.
    static constexpr int gradeWidth = 256;
    static constexpr int gradeHeight = 80;
    static Picture grade(int grade);

    // SpritePainterStage.cpp.
    static constexpr int poseSize = 128;
    static constexpr int poseCount = 6;
    static constexpr std::array<std::string_view, poseCount> poseNames { "Idle", "Left", "Down", "Up",
        "Right", "Special" };
    static constexpr std::array<std::string_view, 4> laneNames { "Left", "Down", "Up", "Right" };
    // The lanes' base hues: violet, cyan, green, red.
    static constexpr std::array<double, 4> laneHues { 285, 190, 120, 355 };
    static constexpr int effectCount = 8;
    static constexpr int effectFrames = 6; // Drawn frames; frame effectFrames is the blank end.
    static constexpr int effectSize = 128;
    // One hue per effect, far apart, so that no two effects look alike even at a glance.
    static constexpr std::array<double, effectCount> effectHues { 190, 45, 320, 20, 130, 270, 0, 215 };

    // A singer's figure in pose direct (0 idle, 1..4 a lane, 5 the special pose), in light greys
    // so that a tint gives it the character's colour; the head is left for the character's icon.
    static Picture pose(int direct);
    // Frame 0..effectFrames of hit effect 0..7: each effect its own shape and colour, growing and
    // fading; the last frame is empty, so a finished effect leaves nothing on the lane.
    static Picture hitEffect(int effect, int frame);
    // The empty effect's picture on its tile: a dark square with a struck-out ring.
    static Picture noEffect();
    // A ring in the lane's colour round a lane button while it is pressed.
    static Picture laneGlow(int lane);
    // A soft glow in the lane's colour round its receptor while a long note is held there.
    static Picture holdGlow(int lane);
    // Nothing to see: a lane button's face at rest, where the receptor already marks the lane.
    static Picture blank();
};

} // namespace content
