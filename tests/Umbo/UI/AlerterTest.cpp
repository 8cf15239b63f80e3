// tests/Umbo/UI/AlerterTest.cpp
#include "Umbo/UI/Alerter.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

struct AlertScene {
    AlertScene()
    {
        auto label = platform::GameObject::create("Alert");
        text = label->addComponent<platform::Text>();
        panel = platform::GameObject::create("Panel");
        button = panel->addComponent<platform::Button>();
        // Hidden at first, so that an active panel can only be the work of ShowAlert.
        panel->setActive(false);
        auto host = platform::GameObject::create("Alerter");
        // Kept inactive while the component is added and its fields are set. It comes to life only
        // when the host is activated below, and by then finds its text and panel.
        host->setActive(false);
        alerter = &host->addComponent<Alerter>();
        alerter->alert = *text;
        alerter->alertPanel = panel;
        host->setActive(true);
    }

    platform::Ref<platform::Text> text;
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Button> button;
    Alerter* alerter { nullptr };
};

} // namespace

TEST(Alerter, FreezesTimeUntilClickedAndRestoresScaleOne)
{
    support::EngineHarness harness;
    AlertScene scene;
    harness.stepFrames(1);
    // A scale other than 1, so that restoring the earlier value and setting 1 give different
    // results.
    harness.time().setTimeScale(0.5f);
    scene.alerter->ShowAlert("First");
    // A second alert while one is open replaces the text. Alerts are not queued, so a single click
    // closes the panel and starts time again.
    scene.alerter->ShowAlert("Second");
    EXPECT_EQ(scene.text->text(), "Second");
    EXPECT_TRUE(scene.panel->activeSelf());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0);
    scene.button->click();
    EXPECT_FALSE(scene.panel->activeSelf());
    // The click sets the scale to 1 outright; the 0.5 from before the alert is not brought back.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(Alerter::instance.get(), scene.alerter);
}

TEST(Alerter, MissingPanelOrButtonFailsLoudly)
{
    support::EngineHarness harness;
    auto& alone = harness.spawn<Alerter>();
    harness.stepFrames(1);
    // The missing panel is logged once at the first frame, and the component stays usable enough
    // for ShowAlert to be called, which then throws.
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
    EXPECT_THROW(alone.ShowAlert("No panel"), platform::NullReferenceError);

    auto panel = platform::GameObject::create("Plain panel");
    auto host = platform::GameObject::create("Second scene's alerter");
    // The second alerter must have its panel before it wakes, while the first one is still alive
    // and holds the shared instance.
    host->setActive(false);
    auto& other = host->addComponent<Alerter>();
    other.alertPanel = panel;
    host->setActive(true);
    harness.stepFrames(1);
    // A later alerter destroys its own object without a first frame.
    EXPECT_FALSE(host.alive());
    // The count is still the one from the first alerter: the second was gone before its own panel,
    // which has no button, could be looked at.
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
}
