// tests/Umbo/UI/ButtonTest.cpp
#include "Umbo/UI/Button.h"

#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Button, ReportsPressHoldAndReleaseBeforeItsOwnHandling)
{
    // The reports must be the same whether or not the button is interactable, so the whole
    // sequence is run for both values.
    for (bool interactable : { true, false }) {
        SCOPED_TRACE(interactable);
        support::EngineHarness harness;
        auto& button = harness.spawn<Umbo::UI::Button>();
        button.setInteractable(interactable);
        std::vector<std::string> log;
        button.onPointerDown().addListener([&] { log.push_back("down"); });
        button.onPointerUp().addListener([&] { log.push_back("up"); });
        button.onPointerHover().addListener([&] { log.push_back("hover"); });
        button.onPress().addListener([&] { log.push_back("press"); });
        button.onRelease().addListener([&] { log.push_back("release"); });
        button.onClick().addListener([&] { log.push_back("click"); });

        platform::PointerEvent event;
        // A button other than the left one, to show that the press reports do not depend on which
        // button is used.
        event.button = platform::PointerButton::Right;
        // With an event this delivers the press; the overload without arguments used above returns
        // the event to listen to.
        button.onPointerDown(event);
        EXPECT_TRUE(button.isPointerDown);
        harness.stepFrames(3);
        button.onPointerUp(event);
        EXPECT_FALSE(button.isPointerDown);
        // Two more frames after the release: hovering has to end with it, so these must add
        // nothing to the log.
        harness.stepFrames(2);
        // One "hover" for each of the three frames held, with "down" before "press" and "up"
        // before "release". "click" must not appear, although a listener is attached.
        EXPECT_EQ(
            log, (std::vector<std::string> { "down", "press", "hover", "hover", "hover", "up", "release" }));
    }
}

TEST(Button, DisabledButtonDoesNotHover)
{
    support::EngineHarness harness;
    auto& button = harness.spawn<Umbo::UI::Button>();
    int hovers = 0;
    button.onPointerHover().addListener([&] { ++hovers; });
    // The press alone does not hover; that happens as frames run. The button is disabled before
    // the first of them, so the count stays 0 even though it was never released.
    button.onPointerDown(platform::PointerEvent {});
    button.setEnabled(false);
    harness.stepFrames(2);
    EXPECT_EQ(hovers, 0);
}
