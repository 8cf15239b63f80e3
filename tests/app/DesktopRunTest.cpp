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
#include "platform/core/SignalHub.h"
#include "platform/services/Services.h"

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

} // namespace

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
