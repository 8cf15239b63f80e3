// Application events and input as the backend feeds them, and the quit callbacks before teardown.
#include "platform/core/Application.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Input.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives an engine through the test harness with pause, focus, key and pointer input and compares
// the order in which a component and the application's signals hear of it. The probe and the
// signal listeners append words to this one list, so their relative order shows. The list is
// global because it must outlive the harness, whose teardown still adds entries. Tests that read
// it clear it first. The last test leaves the list alone and asks the engine what it recorded.
std::vector<std::string> g_events;

class AppProbe final : public platform::ComponentOf<AppProbe> {
protected:
    // Input is polled here, so the order of the checks, not the order of arrival, decides the
    // order of entries made in the same frame.
    void onFrame(float) override
    {
        if (platform::Input::keyDown(platform::Key::Space))
            g_events.push_back("space-down");
        if (platform::Input::keyUp(platform::Key::Space))
            g_events.push_back("space-up");
        // The cast drops the fraction, so x = 120 is logged as "120" and not as "120.000000".
        if (platform::Input::pointerDown())
            g_events.push_back(
                "pointer-down@" + std::to_string(static_cast<int>(platform::Input::pointerPosition().x)));
    }
    void onApplicationPause(bool paused) override { g_events.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { g_events.push_back(focused ? "focus" : "blur"); }
    void onApplicationQuit() override { g_events.push_back("quit"); }
    void onDestroying() override { g_events.push_back("destroying"); }
};

} // namespace

TEST(ApplicationEvents, ComponentsHearThemBeforeTheSignals)
{
    g_events.clear();
    {
        support::EngineHarness harness;
        harness.spawn<AppProbe>();
        // The plus sign turns each lambda into a plain function pointer. This listener ignores its
        // argument, which is why the resume also shows up as "signal-pause".
        platform::Application::paused().addListener(+[](bool) { g_events.push_back("signal-pause"); });
        platform::Application::quitting().addListener(+[] { g_events.push_back("signal-quit"); });
        harness.pause(true);
        harness.pause(false);
        harness.focus(false);
        // This one goes straight to the backend, and the frame stepped next gives the engine the
        // chance to take it up.
        harness.backend().push(platform::BackendEvent::focus(true));
        harness.stepFrames(1);
    }
    // The check stands outside the inner block because the last three entries are written while
    // the harness is being destroyed.
    EXPECT_EQ(g_events,
        (std::vector<std::string> { "pause", "signal-pause", "resume", "signal-pause", "blur", "focus",
            "quit", "signal-quit", "destroying" }))
        << "quit callbacks run before the teardown";
}

TEST(Input, KeysAndPointerCountForTheFrameTheyArriveIn)
{
    g_events.clear();
    support::EngineHarness harness;
    harness.spawn<AppProbe>();
    harness.stepFrames(1);
    harness.keyDown(platform::Key::Space);
    harness.pointerDown({ 120, 300 });
    harness.stepFrames(1);
    EXPECT_TRUE(platform::Input::key(platform::Key::Space));
    // A frame with the key still held must not log a second "space-down"; likewise the two frames
    // after the release log "space-up" once.
    harness.stepFrames(1);
    harness.keyUp(platform::Key::Space);
    harness.stepFrames(2);
    EXPECT_EQ(g_events, (std::vector<std::string> { "space-down", "pointer-down@120", "space-up" }));
    EXPECT_FALSE(platform::Input::key(platform::Key::Space));
    // The pointer was pressed and not released, so it stays held over the later frames.
    EXPECT_TRUE(platform::Input::pointerHeld());
}

TEST(Application, QuitRequestAndOpenedUrlsAreRecorded)
{
    support::EngineHarness harness;
    platform::Application::openUrl("https://example.org/policy");
    EXPECT_EQ(harness.engine().openedUrls(), (std::vector<std::string> { "https://example.org/policy" }));
    // Quitting only raises a request that the engine's owner can read; the engine is still there
    // to be asked afterwards.
    EXPECT_FALSE(harness.engine().quitRequested());
    platform::Application::quit();
    EXPECT_TRUE(harness.engine().quitRequested());
    EXPECT_EQ(platform::Application::persistentDataPath(), harness.dataFolder().string());
}
