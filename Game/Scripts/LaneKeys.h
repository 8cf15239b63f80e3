// LaneKeys.h: the keyboard's lanes, left to right: a letter key and an arrow key each.
#pragma once

#include "platform/core/Input.h"
#include "platform/core/Key.h"

#include <array>

struct LaneKeys {
    platform::Key letter;
    platform::Key arrow;

    bool wentDown() const { return platform::Input::keyDown(letter) || platform::Input::keyDown(arrow); }
    bool wentUp() const { return platform::Input::keyUp(letter) || platform::Input::keyUp(arrow); }
    bool held() const { return platform::Input::key(letter) || platform::Input::key(arrow); }
};

inline constexpr std::array<LaneKeys, 4> laneKeys { {
    { platform::Key::A, platform::Key::Left },
    { platform::Key::S, platform::Key::Down },
    { platform::Key::W, platform::Key::Up },
    { platform::Key::D, platform::Key::Right },
} };
