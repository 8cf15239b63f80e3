// FrameShots.h: frames as a player sees them: a shot of the current frame through the desktop
// renderer, written as PNG and read back to pixels that tests can look at.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Result.h"
#include "platform/ui/ScreenRect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> rgba; // Rows from the top, four bytes a pixel.

    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    // x from the left, y from the top.
    Pixel at(int x, int y) const;
    // Pixels inside a rectangle of the draw list's space (origin bottom left) that pass the test.
    int count(platform::ScreenRect const& area, std::function<bool(Pixel)> const& test) const;
    // The smallest box (draw list's space) holding every pixel that passes; none when none does.
    std::optional<platform::ScreenRect> bounds(std::function<bool(Pixel)> const& test) const;
};

// True where this build has the desktop renderer; tests of frames skip elsewhere.
bool canShoot();
// Writes the current frame to path (a PNG file) and reads it back.
platform::Result<Picture> shoot(std::string const& path);
// The current frame, through a PNG file in the temporary folder (kept, for a look, under name).
platform::Result<Picture> shoot(char const* name = "shot");
// An 8-bit RGB or RGBA PNG without interlacing, as the shots are written.
platform::Result<Picture> readPng(std::string const& path);

// Near a colour: every channel within tolerance (alpha not compared).
bool near(Picture::Pixel pixel, platform::Color color, int tolerance = 24);

} // namespace support
