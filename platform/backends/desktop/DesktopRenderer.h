// DesktopRenderer.h: draws a frame's draw list on an SDL renderer, back to front, with textures cached per
// texture, the screen fitted into the renderer's output.
#pragma once

#include "platform/backends/desktop/ScreenFit.h"
#include "platform/backends/desktop/SdlHandles.h"
#include "platform/backends/desktop/TextLabels.h"
#include "platform/core/Color.h"
#include "platform/ui/DrawList.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace platform {

class DesktopRenderer {
public:
    // The renderer must outlive this. fontPath: see TextLabels.
    DesktopRenderer(SDL_Renderer& renderer, std::string fontPath);

    // Clears the target and draws the items in order on the screen, fitted into the target (see
    // ScreenFit): the screen gets the background, the bars around it are black, and nothing is
    // drawn on the bars. The draw list's y axis points up from the bottom edge; SDL's points down
    // from the top.
    void draw(std::span<DrawItem const> items);

    // The screen the draw list is laid out for, in pixels; until set (or set to 0 × 0), the
    // target's own size, drawn one to one.
    void setScreenSize(int width, int height);
    // How the last draw() fitted the screen into the target.
    ScreenFit const& fit() const { return m_fit; }

    Color background() const { return m_background; }
    void setBackground(Color color) { m_background = color; }
    // Textures held for the sprites seen so far (gone textures are let go as they go).
    std::size_t cachedTextureCount() const { return m_textures.size(); }
    // For what is drawn over the frame after draw(): labels kept as long as the frame's own.
    TextLabels& labels() { return m_labels; }

private:
    struct CachedTexture {
        std::weak_ptr<Texture> source; // Tells a dead texture from a new one at the same address.
        SdlTexture texture;
    };

    void drawItem(DrawItem const& item);
    void drawLabel(DrawItem const& item, SDL_FRect const& box);
    SDL_Texture* textureFor(std::shared_ptr<Texture> const& texture);
    void forgetDeadTextures();

    SDL_Renderer& m_renderer;
    TextLabels m_labels;
    std::unordered_map<Texture const*, CachedTexture> m_textures;
    Color m_background { 0, 0, 0, 1 };
    int m_screenWidth { 0 };
    int m_screenHeight { 0 };
    ScreenFit m_fit;
};

} // namespace platform
