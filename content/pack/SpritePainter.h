// SpritePainter.h: draws the pack's pictures: note arrows and tails per skin, icons, countdown, grades.
#pragma once

#include "content/pack/Picture.h"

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
    static Picture noteTail(int skin, int lane);
    // Named name + "_icon"; hue from index, initial letter of the name on it.
    static Picture icon(std::string_view name, int index, int count, IconShape shape);
    // index = count: "GO" for 0, the digit otherwise.
    static Picture countdown(int count);
    // Judgement grades 0..3, best first.
    static Picture grade(int grade);
};

} // namespace content
