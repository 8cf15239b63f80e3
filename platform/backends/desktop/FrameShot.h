// FrameShot.h: the current frame as the desktop renderer draws it, written to a PNG file, with no
// window: it works headless and under SDL_VIDEODRIVER=dummy.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FrameShot {
public:
    // Rows from the top, four bytes per pixel (red, green, blue, alpha).
    struct Pixels {
        int width { 0 };
        int height { 0 };
        std::vector<std::uint8_t> rgba;
    };

    // Draws this frame's draw list on an offscreen surface of the screen's size, and over it the
    // advertisement's screen while one is up, as the window does.
    [[nodiscard]] static Result<Pixels> take();
    // take(), then writePng().
    [[nodiscard]] static Result<void> write(std::string const& path);
    [[nodiscard]] static Result<void> writePng(std::string const& path, Pixels const& pixels);
};

} // namespace platform
