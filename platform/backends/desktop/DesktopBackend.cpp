#include "platform/backends/desktop/DesktopBackend.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/media/Mixer.h"
#include "platform/services/Services.h"
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

namespace platform {

namespace {

// Without a display SDL falls back to drivers that draw nowhere: the window would run unseen until
// killed. They are for runs without a window, and only when asked for by name.
std::optional<std::string> invisibleDriver()
{
    char const* driver = SDL_GetCurrentVideoDriver();
    char const* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && *asked))
        return std::nullopt;
    std::string const name = driver;
    if (name != "offscreen" && name != "dummy")
        return std::nullopt;
    auto variable = [](char const* variable) {
        char const* value = SDL_getenv(variable);
        return std::string(variable) + (value && *value ? "=" + std::string(value) : " not set");
    };
    return "There is no display to open the window on: SDL reached none (" + variable("DISPLAY") + ", "
        + variable("WAYLAND_DISPLAY") + ") and fell back to its \"" + name
        + "\" video driver, which shows nothing. Run it on a desktop, or set SDL_VIDEODRIVER=dummy to "
          "run it without a window on purpose.";
}

} // namespace

Result<std::unique_ptr<DesktopBackend>> DesktopBackend::open(DesktopOptions options)
{
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    // Sprites are scaled from their own size to the screen's: smooth rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("The window cannot open: ") + SDL_GetError());
    backend->m_videoStarted = true;
    if (auto invisible = invisibleDriver())
        return fail(*invisible);

    backend->m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, options.width > 0 ? options.width : 414,
        options.height > 0 ? options.height : 736, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!backend->m_window)
        return fail(std::string("The window cannot open: ") + SDL_GetError());
    // Pacing is ours (the steady clock at the target frame rate), so no vertical sync.
    backend->m_renderer.reset(SDL_CreateRenderer(backend->m_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!backend->m_renderer)
        backend->m_renderer.reset(SDL_CreateRenderer(backend->m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!backend->m_renderer)
        return fail(std::string("The window cannot be drawn in: ") + SDL_GetError());

    backend->m_drawing = std::make_unique<DesktopRenderer>(*backend->m_renderer, std::move(options.fontPath));
    backend->m_adOverlay = std::make_unique<AdOverlay>(*backend->m_renderer, backend->m_drawing->labels());
    backend->m_audio = std::make_unique<DesktopAudio>();
    backend->readSizes();
    backend->m_sizes.screenWidth = backend->m_sizes.pixelWidth;
    backend->m_sizes.screenHeight = backend->m_sizes.pixelHeight;
    backend->m_drawing->setScreenSize(backend->m_sizes.screenWidth, backend->m_sizes.screenHeight);
    return backend;
}

DesktopBackend::~DesktopBackend()
{
    // Textures and sound go before the renderer and the window they belong to, all before SDL.
    m_audio.reset();
    m_adOverlay.reset();
    m_drawing.reset();
    m_renderer.reset();
    m_window.reset();
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopBackend::readSizes()
{
    SDL_GetWindowSize(m_window.get(), &m_sizes.windowWidth, &m_sizes.windowHeight);
    int width = 0;
    int height = 0;
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer.get(), &width, &height) == 0 && width > 0
        && height > 0) {
        m_sizes.pixelWidth = width;
        m_sizes.pixelHeight = height;
    } else {
        m_sizes.pixelWidth = std::max(1, m_sizes.windowWidth);
        m_sizes.pixelHeight = std::max(1, m_sizes.windowHeight);
    }
}

void DesktopBackend::connectSound()
{
    if (m_soundConnected)
        return;
    m_soundConnected = true;
    if (!hasSound())
        return;
    DesktopAudio* audio = m_audio.get();
    Mixer::current().setOutput([audio](std::span<float const> stereo) { audio->queue(stereo); },
        audio->sampleRate(), [audio] { return audio->pace(); });
}

void DesktopBackend::beginFrame(double, std::vector<BackendEvent>& events)
{
    connectSound();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            readSizes();
        if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0)
            m_audio->deviceRemoved(event.adevice.which);
        m_events.translate(event, m_sizes, events);
    }
    events.insert(events.end(), m_pushed.begin(), m_pushed.end());
    m_pushed.clear();
}

double DesktopBackend::clockSeconds() const
{
    return std::chrono::duration<double>(SteadyClock::now() - m_start).count();
}

void DesktopBackend::present()
{
    // Nobody sees a minimised window; the frame's work goes on without the drawing.
    if (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_MINIMIZED)
        return;
    auto list = DrawList::collect();
    m_drawing->draw(list.items());
    if (auto const& ad = Services::adMediation().adOnScreen())
        m_adOverlay->draw(*ad);
    SDL_RenderPresent(m_renderer.get());
}

void DesktopBackend::endFrame(double frameSeconds)
{
    auto const frame
        = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(frameSeconds));
    auto const now = SteadyClock::now();
    m_nextFrame += frame;
    // After a stall (a long load, a dragged window) count afresh instead of racing to catch up.
    if (m_nextFrame + frame < now)
        m_nextFrame = now;
    std::this_thread::sleep_until(m_nextFrame);
}

void DesktopBackend::setSleepTimeout(int seconds)
{
    if (seconds == Screen::neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopBackend::openUrl(std::string const& url)
{
    // Addresses can come from remote configuration: only web pages go to the desktop's browser.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::warning("Not opening \"" + url + "\": only web addresses are opened.");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::warning("The address \"" + url + "\" cannot be opened: " + SDL_GetError());
}

} // namespace platform
