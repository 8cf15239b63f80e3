// rhythm desktop play and rhythm desktop run: the bot and the scripts drive the game in the window as
// they do headless, on SDL's dummy video and sound drivers.
#if RHYTHM_DESKTOP
#include "Game/Scripts/PlayState.h"
#include "app/ActionScript.h"
#include "app/GameBoot.h"
#include "app/PlaySession.h"
#include "app/Runner.h"
#include "platform/backends/desktop/DesktopBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scenes.h"
#include "platform/core/Screen.h"
#include "platform/core/SignalHub.h"
#include "platform/services/Services.h"
#include "platform/ui/UiRect.h"
#include "tests/support/FrameShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

class Window : public testing::Test {
protected:
    Window()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::SignalHub::reset();
        platform::Services::reset();
        app::Runner::setDesktopBackend([]() -> platform::Result<std::unique_ptr<platform::Backend>> {
            auto opened = platform::DesktopBackend::open();
            if (!opened)
                return opened.error();
            return std::unique_ptr<platform::Backend>(std::move(opened.value()));
        });
    }
    ~Window() override
    {
        app::Runner::setDesktopBackend({});
        platform::Services::reset();
        platform::SignalHub::reset();
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path const& folder() const { return m_folder; }

    app::CommandLine line(std::vector<std::string> args)
    {
        args.insert(args.end(), { "--data-dir", m_folder.string(), "--seconds", "40" });
        auto parsed = app::CommandLine::parse(args, app::CommandLine::commandValueOptions());
        EXPECT_TRUE(parsed.ok());
        return parsed.value();
    }

private:
    std::filesystem::path m_folder = [] {
        auto pattern = (std::filesystem::temp_directory_path() / "rhythm-window-XXXXXX").string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path {};
    }();
};

// What the window shows now, as a picture.
support::Picture windowPicture(SDL_Window& window)
{
    support::Picture picture;
    SDL_GetRendererOutputSize(SDL_GetRenderer(&window), &picture.width, &picture.height);
    picture.rgba.resize(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    SDL_RenderReadPixels(
        SDL_GetRenderer(&window), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4);
    return picture;
}

// A click as the window hears it, at a point of the window's pixels.
void clickAt(platform::Engine& engine, SDL_FPoint at)
{
    SDL_Event press {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = int(at.x);
    press.button.y = int(at.y);
    SDL_PushEvent(&press);
    engine.runFrame();
    press.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&press);
    engine.runFrame();
}

// The centre of an object's rectangle as the window shows it.
SDL_FPoint drawnCentre(platform::DesktopBackend& backend, std::string const& path)
{
    auto const* object = app::ActionScript::find(path);
    EXPECT_NE(object, nullptr) << path;
    auto const rect = object ? platform::UiRect::screenRectOf(*object) : std::nullopt;
    if (!rect)
        return { -1, -1 };
    SDL_FRect const drawn = backend.renderer().fit().toOutput(*rect);
    return { drawn.x + drawn.w / 2, drawn.y + drawn.h / 2 };
}

} // namespace

TEST_F(Window, TheWholeGameScreenShowsFittedInAResizedWindowAndClicksLandOnIt)
{
    // The home screen's tabs at the bottom, then the round's receptors on the hit line, in a
    // window made taller, then wider, than the game opened with: where the window shows each, it
    // shows what the game's own screen has there, and a click there reaches it.
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto& backend = *opened.value();
    platform::EngineOptions options;
    options.persistentDataPath = folder().string();
    options.dataPath = folder().string();
    options.backend = std::move(opened.value());
    platform::Engine engine(std::move(options));
    SDL_SetWindowSize(&backend.window(), 360, 780);
    app::GameBoot::start(engine);
    auto const frame = [&] {
        engine.runFrame();
        app::GameBoot::settleWorkers(engine);
    };
    auto const run = [&](double seconds) {
        double const until = engine.time().unscaledTime() + seconds;
        while (engine.time().unscaledTime() < until)
            frame();
    };
    for (int frames = 0; frames < 3000 && platform::Scenes::activeSceneName() != "GameScene"; ++frames)
        frame();
    ASSERT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    run(1.5);
    EXPECT_EQ(platform::Screen::width(), 414);
    EXPECT_EQ(platform::Screen::height(), 736);

    // Every spot of the screen (a share of the way across an object, on its middle): its pixel in
    // the window, where the fit puts it, is the screen's.
    auto const showsTheScreen = [&](std::vector<platform::GameObject const*> const& objects, float across) {
        auto const screen = support::shoot("resized-window-screen");
        ASSERT_TRUE(screen.ok()) << screen.error().message;
        auto const window = windowPicture(backend.window());
        auto const& fit = backend.renderer().fit();
        SDL_Rect const area = fit.area();
        EXPECT_TRUE(area.w == window.width || area.h == window.height);
        for (auto const* object : objects) {
            SCOPED_TRACE(object->name());
            auto const rect = platform::UiRect::screenRectOf(*object);
            ASSERT_TRUE(rect);
            platform::Vector2 const spot { rect->min.x + rect->size.x * across, rect->center().y };
            SDL_FRect const drawn = fit.toOutput({ spot, { 0, 0 } });
            EXPECT_GE(drawn.y, float(area.y));
            EXPECT_LE(drawn.y, float(area.y + area.h));
            auto const shown = window.at(int(drawn.x), int(drawn.y));
            auto const own = screen.value().at(int(spot.x), screen.value().height - 1 - int(spot.y));
            int const apart = std::abs(shown.r - own.r) + std::abs(shown.g - own.g) + std::abs(shown.b - own.b);
            EXPECT_LE(apart, 60) << int(shown.r) << "," << int(shown.g) << "," << int(shown.b) << " against "
                                 << int(own.r) << "," << int(own.g) << "," << int(own.b);
        }
    };
    std::string const tabs = "Canvas/MusicPlayer/";
    // The tabs beside their centred names.
    showsTheScreen({ app::ActionScript::find(tabs + "btnTestChar"), app::ActionScript::find(tabs + "btnSelectSong"),
                       app::ActionScript::find(tabs + "btnSelectSkin") },
        0.2f);

    clickAt(engine, drawnCentre(backend, tabs + "btnSelectSong"));
    run(1);
    auto const* songs = app::ActionScript::find("Canvas/SongListScreen");
    ASSERT_NE(songs, nullptr);
    EXPECT_TRUE(songs->activeInHierarchy());

    SDL_SetWindowSize(&backend.window(), 800, 600);
    run(0.2);
    clickAt(engine, drawnCentre(backend, "Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay"));
    run(1);
    auto const* round = platform::Component::findObjectOfType<PlayState>();
    ASSERT_NE(round, nullptr);
    std::vector<platform::GameObject const*> receptors;
    platform::GameObject::forEachLoaded([&](platform::GameObject& object) {
        if (object.name().starts_with("Receptor_") && object.activeInHierarchy())
            receptors.push_back(&object);
        return false;
    });
    EXPECT_EQ(receptors.size(), 4u);
    showsTheScreen(receptors, 0.5f); // The middle of each arrow.
}

TEST_F(Window, TheBotsKeysReachTheRound)
{
    // The first notes of the round, on the steady clock: each pressed on time, none missed.
    app::PlaySession session(56, {});
    RoundRecord seen;
    int taps = 0;
    testing::internal::CaptureStdout();
    app::Runner::run(line({ "desktop", "play" }), app::GameBoot::start, [&](platform::Engine& engine) {
        app::GameBoot::settleWorkers(engine);
        if (session.step(engine))
            return true;
        if (auto* round = platform::Component::findObjectOfType<PlayState>()) {
            seen = round->record();
            taps = seen.grades[0] + seen.grades[1] + seen.grades[2] + seen.grades[3];
        }
        return taps >= 6;
    });
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(session.outcome().entered);
    EXPECT_GE(taps, 6);
    EXPECT_EQ(seen.grades[0], taps);
    EXPECT_EQ(seen.misses, 0);
    EXPECT_EQ(seen.emptyPresses, 0);
}

TEST_F(Window, AScriptsKeysReachTheGame)
{
    auto script = app::ActionScript::parse("keydown A\nframes 3\nkeyup A\n");
    ASSERT_TRUE(script.ok());
    std::vector<bool> aDown;
    testing::internal::CaptureStdout();
    app::Runner::run(line({ "desktop", "run" }), {}, [&](platform::Engine& engine) {
        aDown.push_back(engine.input().key(platform::Key::A));
        return script.value().step(engine) && aDown.size() > 4;
    });
    testing::internal::GetCapturedStdout();
    // Held for the three frames between the script's keydown and its keyup.
    EXPECT_EQ(std::count(aDown.begin(), aDown.end(), true), 3);
    EXPECT_FALSE(aDown.back());
}
#endif
