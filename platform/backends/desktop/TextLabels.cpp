/*
 * Turns strings into textures through two caches: open fonts by size, and finished labels by text,
 * size, wrap width and alignment. The font file is read into memory once, and each size is opened
 * from those bytes. label() looks a label up or renders it and stamps it with the frame counter;
 * endFrame() advances that counter and drops the entries whose stamp is too old.
 */
#include "platform/backends/desktop/TextLabels.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {

// Enough for a title on a large screen; a bigger size would only allocate huge glyph surfaces.
constexpr int largestFontSize = 400;
// Fonts with every script in them reach a few tens of megabytes.
constexpr std::uintmax_t largestFontFileBytes = 64u << 20;
// About three seconds at 60 frames a second.
constexpr std::uint64_t framesKept = 180;

int wrapAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TextLabels::TextLabels(SDL_Renderer& renderer, std::string fontPath)
    : m_renderer(renderer)
    , m_fontPath(fontPath.empty() ? defaultFontPath() : std::move(fontPath))
{
    if (TTF_Init() != 0) {
        Log::warning(
            std::string("The text library cannot start (") + TTF_GetError() + "): labels are not drawn.");
        return;
    }
    m_ttfStarted = true;
    // Read once here: each size then opens from memory, and a glyph met for the first time in a
    // frame costs no reads from the file. A missing font is reported once, not once per size.
    m_fontOpened = readFont() && font(16) != nullptr;
    if (!m_fontOpened)
        Log::warning("The font \"" + m_fontPath + "\" cannot be opened (" + TTF_GetError()
            + "): labels are not drawn.");
}

TextLabels::~TextLabels()
{
    // Fonts must be closed while the library still runs, and the members' own destructors would
    // come only after TTF_Quit().
    m_labels.clear();
    m_fonts.clear();
    if (m_ttfStarted)
        TTF_Quit();
}

std::string TextLabels::defaultFontPath()
{
    for (char const* path : { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
             "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf" }) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    // With none of them present a path is still returned, so the constructor's warning has a file
    // to name.
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool TextLabels::readFont()
{
    std::error_code error;
    auto const bytes = std::filesystem::file_size(m_fontPath, error);
    if (error || bytes > largestFontFileBytes) {
        // Stored as the library's error because the constructor's warning takes its reason from
        // TTF_GetError().
        TTF_SetError("%s", error ? error.message().c_str() : "the file is too large");
        return false;
    }
    std::size_t size = 0;
    void* read = SDL_LoadFile(m_fontPath.c_str(), &size);
    if (!read)
        return false;
    auto const* begin = static_cast<char const*>(read);
    m_fontBytes.assign(begin, begin + size);
    SDL_free(read);
    return !m_fontBytes.empty();
}

// An open font goes on reading from m_fontBytes, so those bytes must not change or move once a
// size is open.
TTF_Font* TextLabels::font(int size)
{
    if (auto found = m_fonts.find(size); found != m_fonts.end())
        return found->second.get();
    SDL_RWops* source = SDL_RWFromConstMem(m_fontBytes.data(), int(m_fontBytes.size()));
    // The 1 hands the source over to the library, which frees it with the font or when opening
    // fails.
    TtfFont opened(source ? TTF_OpenFontRW(source, 1, size) : nullptr);
    if (!opened)
        return nullptr;
    return m_fonts.emplace(size, std::move(opened)).first->second.get();
}

std::optional<TextLabels::Label> TextLabels::label(
    std::string const& text, int fontSize, int wrapWidth, TextAlignment alignment)
{
    if (!m_fontOpened || text.empty())
        return std::nullopt;
    fontSize = std::clamp(fontSize, 1, largestFontSize);
    wrapWidth = std::max(0, wrapWidth);
    // Built from the clamped values, so requests for sizes 400 and 500 share one entry.
    Key key { text, fontSize, wrapWidth, alignment };
    auto found = m_labels.find(key);
    if (found == m_labels.end()) {
        Entry entry;
        if (TTF_Font* face = font(fontSize)) {
            // Set before each rendering, since labels of one size share the font whatever their
            // alignment.
            TTF_SetFontWrappedAlign(face, wrapAlignment(alignment));
            SdlSurface surface(TTF_RenderUTF8_Blended_Wrapped(
                face, text.c_str(), { 255, 255, 255, 255 }, static_cast<Uint32>(wrapWidth)));
            if (surface) {
                entry.texture.reset(SDL_CreateTextureFromSurface(&m_renderer, surface.get()));
                entry.width = surface->w;
                entry.height = surface->h;
            }
        }
        if (!entry.texture)
            Log::warning("The label \"" + text + "\" cannot be drawn: " + TTF_GetError());
        else
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        // A failed label is stored too, without a texture, so the warning is not repeated while
        // the entry lasts.
        found = m_labels.emplace(std::move(key), std::move(entry)).first;
    }
    // Failed entries are stamped as well: they stay cached for as long as they are asked for.
    found->second.lastUsed = m_frame;
    if (!found->second.texture)
        return std::nullopt;
    // The texture still belongs to the cache; the pointer holds until endFrame() drops the entry.
    return Label { found->second.texture.get(), found->second.width, found->second.height };
}

void TextLabels::endFrame()
{
    ++m_frame;
    // A label last used at frame 10 survives while the counter is at most 190 and goes when it
    // reaches 191.
    std::erase_if(
        m_labels, [this](auto const& entry) { return m_frame - entry.second.lastUsed > framesKept; });
}

} // namespace platform
