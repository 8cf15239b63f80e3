// LaneButtonEffects.h: puts the press feedback on the game scene's buttons: lane buttons get a face on
// the hit line, empty at rest, which pulses with a glow round the receptor and plays the chosen hit
// effect; every other button pulses.
#pragma once

namespace platform {
class Button;
class GameObject;
} // namespace platform

namespace content {

class LaneButtonEffects {
public:
    // Every button under root: the round's "LaneButton_<lane>" and the practice screen's
    // "btnLane<Left|Down|Up|Right>" as lane buttons, the others with the plain pulse, but for the
    // home screen's three tabs, which pulse by themselves.
    static void attach(platform::GameObject& root);
    // A lane button laid out by ScreenLayout: its face goes in as child 0.
    static void addLane(platform::Button& button, int lane);
    // The lane a button's name gives, or -1.
    static int laneOf(platform::GameObject const& button);
};

} // namespace content
