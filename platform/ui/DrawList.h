// DrawList.h: everything on screen this frame, back to front, as flat items a backend can draw.
#pragma once

#include "platform/core/Color.h"
#include "platform/media/Texture.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DrawItem {
    ScreenRect rect; // Pixels, origin bottom left.
    Color color; // Tint; alpha already includes the canvas groups above.
    std::shared_ptr<Texture> texture; // None: a plain rectangle of the colour (or a text).
    std::string text; // Non-empty for labels: drawn in rect with the colour.
    int fontSize { 0 }; // Pixels, for labels.
    TextAlignment alignment { TextAlignment::Center };
    std::optional<ScreenRect> clip; // Draw only inside this (a RectMask above); none: everywhere.
};

// Back to front: first the world's sprite renderers as the main camera sees them (sorting order,
// then scene order; rotation is not drawn), then the UI canvases in their draw order. Invisible
// things (disabled, inactive, fully transparent, spriteless world renderers) are left out.
class DrawList {
public:
    static DrawList collect();

    std::vector<DrawItem> const& items() const { return m_items; }

private:
    void collectWorld();
    void collectUi();

    std::vector<DrawItem> m_items;
};

} // namespace platform
