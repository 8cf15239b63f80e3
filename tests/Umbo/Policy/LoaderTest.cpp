// tests/Umbo/Policy/LoaderTest.cpp
#include "Umbo/Policy/Loader.h"

#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

TEST(Loader, HidesThePopupAtItsFirstFrameAndDoesNothingMore)
{
    support::EngineHarness harness;
    auto popup = platform::GameObject::create("Popup");
    auto& loader = harness.spawn<Loader>();
    loader.policyPopup = popup;
    EXPECT_TRUE(popup->activeSelf());
    // The popup stays up until the loader has had a frame; spawning the loader alone does not hide
    // it.
    harness.stepFrames(1);
    EXPECT_FALSE(popup->activeSelf());
    // Runs on well past the first frame to catch delayed work: no page may be opened and no error
    // logged.
    harness.stepSeconds(2.5);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(harness.engine().openedUrls().empty());
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);
}

TEST(Loader, WithoutAPopupStillRuns)
{
    support::EngineHarness harness;
    // policyPopup is left unset, which must not count as an error.
    auto& loader = harness.spawn<Loader>();
    harness.stepSeconds(2.5);
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);
    // Set here so that Destruct has a reference to clear.
    Loader::instance = loader;
    loader.Destruct();
    EXPECT_FALSE(Loader::instance.isSet());
    // The instance is cleared at once, but the object's own removal is looked for only after a
    // frame.
    harness.stepFrames(1);
    EXPECT_TRUE(platform::Component::findObjectsOfType<Loader>().empty());
}
