#include "platform/backends/desktop/DesktopRenderer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

Uint8 channel(float value)
{
    // Clamping comes first because a value outside 0 to 255 would not fit Uint8. For example 0.5
    // gives 127.5, rounded to 128, and 1.7 gives 255.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// The clip as whole pixels covering it, within the screen's area; none when it covers nothing.
std::optional<SDL_Rect> clipRect(ScreenRect const& clip, ScreenFit const& fit)
{
    SDL_FRect box = fit.toOutput(clip);
    SDL_Rect const area = fit.area();
    int const left = std::max(area.x, int(std::floor(box.x)));
    int const top = std::max(area.y, int(std::floor(box.y)));
    int const right = std::min(area.x + area.w, int(std::ceil(box.x + box.w)));
    int const bottom = std::min(area.y + area.h, int(std::ceil(box.y + box.h)));
    if (right <= left || bottom <= top)
        return std::nullopt;
    return SDL_Rect { left, top, right - left, bottom - top };
}

} // namespace

DesktopRenderer::DesktopRenderer(SDL_Renderer& renderer, std::string fontPath)
    : m_renderer(renderer)
    , m_labels(renderer, std::move(fontPath))
{
    // This mode governs rectangle fills only; textures carry their own blend mode, set when they
    // are created.
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
}

void DesktopRenderer::setScreenSize(int width, int height)
{
    m_screenWidth = std::max(0, width);
    m_screenHeight = std::max(0, height);
}

void DesktopRenderer::draw(std::span<DrawItem const> items)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&m_renderer, &width, &height);
    // Until the screen's size is set, it is the target's.
    m_fit = ScreenFit(m_screenWidth, m_screenHeight, width, height);
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(&m_renderer);
    // The background replaces what is there, as the clear does: it is not blended over the black.
    SDL_Rect const area = m_fit.area();
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&m_renderer, channel(m_background.r), channel(m_background.g),
        channel(m_background.b), channel(m_background.a));
    SDL_RenderFillRect(&m_renderer, &area);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    for (auto const& item : items)
        drawItem(item);
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    m_labels.endFrame();
    forgetDeadTextures();
}

void DesktopRenderer::drawItem(DrawItem const& item)
{
    if (item.color.a <= 0 || item.rect.size.x <= 0 || item.rect.size.y <= 0)
        return;
    // What lies off the screen (beyond its mask, or beyond the screen's edge) stays off the bars.
    SDL_Rect const area = m_fit.area();
    auto clip = item.clip ? clipRect(*item.clip, m_fit) : std::optional<SDL_Rect>(area);
    // A mask squeezed to nothing hides all it holds: nothing to hand to SDL.
    if (!clip)
        return;
    SDL_RenderSetClipRect(&m_renderer, &*clip);

    SDL_FRect const box = m_fit.toOutput(item.rect);
    if (!item.text.empty()) {
        drawLabel(item, box);
        return;
    }
    Uint8 const r = channel(item.color.r);
    Uint8 const g = channel(item.color.g);
    Uint8 const b = channel(item.color.b);
    Uint8 const a = channel(item.color.a);
    if (SDL_Texture* texture = textureFor(item.texture)) {
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_RenderCopyF(&m_renderer, texture, nullptr, &box);
        return;
    }
    // No picture (a plain image, or a sprite known only by its size): the tinted rectangle.
    SDL_SetRenderDrawColor(&m_renderer, r, g, b, a);
    SDL_RenderFillRectF(&m_renderer, &box);
}

void DesktopRenderer::drawLabel(DrawItem const& item, SDL_FRect const& box)
{
    // Laid out at the size it is shown at, so that a larger window shows sharper text, not larger
    // pixels.
    int const fontSize = std::max(1, int(std::lround(float(item.fontSize) * m_fit.scale())));
    auto label = m_labels.label(item.text, fontSize, int(std::lround(box.w)), item.alignment);
    if (!label)
        return;
    float x = box.x;
    if (item.alignment == TextAlignment::Center)
        x = box.x + (box.w - float(label->width)) / 2;
    else if (item.alignment == TextAlignment::Right)
        x = box.x + box.w - float(label->width);
    // Lines sit centred on the rectangle's middle, as the labels are laid out.
    float const y = box.y + (box.h - float(label->height)) / 2;
    SDL_FRect const target { std::round(x), std::round(y), float(label->width), float(label->height) };
    SDL_SetTextureColorMod(
        label->texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
    SDL_SetTextureAlphaMod(label->texture, channel(item.color.a));
    SDL_RenderCopyF(&m_renderer, label->texture, nullptr, &target);
}

SDL_Texture* DesktopRenderer::textureFor(std::shared_ptr<Texture> const& texture)
{
    if (!texture || !texture->hasPixels())
        return nullptr;
    auto found = m_textures.find(texture.get());
    // An expired source locks to null, which never equals the non-null texture here, so a reused
    // address falls through to a new upload. A hit may still return null for a picture that failed
    // earlier.
    if (found != m_textures.end() && found->second.source.lock() == texture)
        return found->second.texture.get();

    CachedTexture cached { texture, nullptr };
    auto const& pixels = texture->pixels();
    // Four bytes per RGBA pixel, so 2 by 3 needs 24. Widening before multiplying avoids int
    // overflow, and the size test below keeps SDL from reading past the buffer.
    auto const expected = std::size_t(texture->width()) * std::size_t(texture->height()) * 4;
    if (texture->width() > 0 && texture->height() > 0 && pixels.size() >= expected) {
        cached.texture.reset(SDL_CreateTexture(&m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
            texture->width(), texture->height()));
        if (cached.texture) {
            SDL_UpdateTexture(cached.texture.get(), nullptr, pixels.data(), texture->width() * 4);
            SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    if (!cached.texture)
        Log::warning("The picture \"" + texture->name() + "\" cannot be drawn: "
            + (pixels.size() < expected ? std::string("its pixels are short") : std::string(SDL_GetError())));
    // A picture that failed stays cached without a texture: drawn as its rectangle, reported once.
    SDL_Texture* result = cached.texture.get();
    // Replaces a stale entry under the same address, which destroys its SDL texture. The raw
    // pointer taken above stays valid, as moving the owner does not move the texture.
    m_textures.insert_or_assign(texture.get(), std::move(cached));
    return result;
}

void DesktopRenderer::forgetDeadTextures()
{
    std::erase_if(m_textures, [](auto const& entry) { return entry.second.source.expired(); });
}

} // namespace platform
