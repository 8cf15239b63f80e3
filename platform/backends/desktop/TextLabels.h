// TextLabels.h: text labels rendered with SDL2_ttf, one texture per text, size, width and alignment, kept
// while drawn.
#pragma once

#include "platform/backends/desktop/SdlHandles.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

class TextLabels {
public:
    // White text on a transparent texture; the caller tints it with the label's colour.
    struct Label {
        SDL_Texture* texture { nullptr };
        int width { 0 }; // Pixels.
        int height { 0 };
    };

    // An empty fontPath picks DejaVu Sans from the system's font folders. Without a font labels
    // are not drawn (logged once), the rest of the screen is.
    TextLabels(SDL_Renderer& renderer, std::string fontPath);
    ~TextLabels();
    TextLabels(TextLabels const&) = delete;
    TextLabels& operator=(TextLabels const&) = delete;

    bool hasFont() const { return m_fontOpened; }
    // Lines wrap at wrapWidth pixels (0: only at line breaks). None when it cannot be rendered.
    std::optional<Label> label(std::string const& text, int fontSize, int wrapWidth, TextAlignment alignment);
    // Frame boundary: labels not drawn for a few seconds are let go.
    void endFrame();

    static std::string defaultFontPath();

private:
    struct Entry {
        SdlTexture texture; // Null when rendering failed: not tried again every frame.
        int width { 0 };
        int height { 0 };
        std::uint64_t lastUsed { 0 };
    };
    using Key = std::tuple<std::string, int, int, TextAlignment>;

    bool readFont();
    TTF_Font* font(int size);

    SDL_Renderer& m_renderer;
    std::string m_fontPath;
    std::vector<char> m_fontBytes; // The open sizes read from it: declared before them.
    bool m_ttfStarted { false };
    bool m_fontOpened { false };
    std::map<int, TtfFont> m_fonts;
    std::map<Key, Entry> m_labels;
    std::uint64_t m_frame { 0 };
};

} // namespace platform
