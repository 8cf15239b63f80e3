// ScreenLayout.h: where things sit on the portrait canvas, shared by the screen builders so that the
// lanes, their receptors, the hit effects and the characters line up on every screen.
#pragma once

#include "platform/core/Vector2.h"

namespace content {

// Heights are measured from the canvas's top or bottom edge, so a taller screen only gives the
// middle more room. From the top: the stage band with the two characters (between them the song's
// title on the home screen, the health bar in a round), then the home player's controls, then the
// tab screens' content; at the bottom the tabs. In a round the lanes run from the stage band down
// to the hit line, which the practice screen's lane row shares, so the hit effects serve both.
class ScreenLayout {
public:
    static constexpr int laneCount = 4;
    // Anchors: the middle of the parent's top edge and of its bottom edge.
    static constexpr platform::Vector2 top { 0.5f, 1 };
    static constexpr platform::Vector2 bottom { 0.5f, 0 };

    // The stage band: the opponent at its left, the player character at its right.
    static constexpr float stageHeight = 360;
    static constexpr platform::Vector2 opponentSpot { -450, -180 }; // From the top centre.
    static constexpr platform::Vector2 playerSpot { 450, -180 };
    // Between the characters: what the stage band holds besides them.
    static constexpr float stageColumnWidth = 560;

    // The home player: its buttons and, below them, the mode toggles (centres from the top).
    static constexpr float playerRowY = -450;
    static constexpr float toggleRowY = -610;
    // The tab screens' content between the toggles and the tabs.
    static constexpr float contentTop = 690;
    static constexpr float contentBottom = 190;
    static constexpr float tabRowY = 95; // From the bottom.
    static constexpr platform::Vector2 tabSize { 380, 150 };

    // The lane field. Lane space keeps the chart's geometry (spawn line at 0, hit line at 200 - H,
    // notes up to 310 wide); the field shows it scaled so that it fits below the stage band.
    static constexpr float laneSpacing = 310; // Lane space.
    static constexpr float hitLineAboveBottom = 360;
    // Canvas units per lane-space unit.
    static float laneScale();
    // The centre of a lane, from the canvas's centre line.
    static float laneX(int lane);
    // From the top of the canvas down to the hit line.
    static float hitLineDepth();
    // Where a lane crosses the hit line, from the top centre: the receptors, the hold masks and
    // the hit effects sit there.
    static platform::Vector2 onHitLine(int lane);
    // A receptor of the note skin: the size of its notes on the field.
    static float receptorSide(int noteSkin);
    // The room of a lane button: the lane's width, from the top of the widest receptor down to the
    // content's bottom (the tabs' top on the practice screen); its centre from the top centre and
    // its size.
    static platform::Vector2 laneButtonCentre(int lane);
    static platform::Vector2 laneButtonSize();
    // The hit line's y in a lane button's own space, from its centre: where its face goes.
    static float hitLineInLaneButton();
    // A lane button's face: the glow round the receptor while the button is pressed.
    static float laneFaceSide();
    // The hit effects' side: a little wider than the lane, so that a burst shows round its arrow.
    static float effectSide();

    // The canvas height the layout is made for (the reference height of the running screen).
    static float canvasHeight();
};

} // namespace content
