// SdlHandles.h: single owners for the SDL and SDL2_ttf objects the desktop backend makes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform {

// Gives the owning aliases below one shared deleter, whose overload is picked by pointer type. The
// handles know nothing of each other, so their holders must keep the order: textures go before
// their renderer, and fonts before SDL2_ttf shuts down.
struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SdlWindow = std::unique_ptr<SDL_Window, SdlDestroy>;
using SdlRenderer = std::unique_ptr<SDL_Renderer, SdlDestroy>;
using SdlTexture = std::unique_ptr<SDL_Texture, SdlDestroy>;
using SdlSurface = std::unique_ptr<SDL_Surface, SdlDestroy>;
using TtfFont = std::unique_ptr<TTF_Font, SdlDestroy>;

} // namespace platform
