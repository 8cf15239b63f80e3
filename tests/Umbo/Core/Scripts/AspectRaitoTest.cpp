// tests/Umbo/Core/Scripts/AspectRaitoTest.cpp
#include "Umbo/Core/Scripts/AspectRaito.h"

#include "Umbo/Test/CameraAspect3D.h"
#include "platform/core/Screen.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scene object with a camera and the component under test, woken after the screen has its size.
template <class T>
T& onCamera(support::EngineHarness& harness, int width, int height, platform::Vector3 at = {})
{
    harness.backend().setScreenSize(width, height);
    harness.stepFrames(1);
    auto object = platform::GameObject::create("Camera");
    // Keeping the object inactive holds back the component's waking, so the caller can still fill
    // in its fields. Each caller must activate the object itself.
    object->setActive(false);
    object->transform().setLocalPosition(at);
    object->addComponent<platform::Camera>();
    auto& component = object->addComponent<T>();
    return component;
}

} // namespace

TEST(AspectRaito, TakesTheNearestShapeKeepingTheEarlierOnTies)
{
    struct Case {
        char const* name;
        std::vector<AspectFilter> filters;
        float size;
        char const* logged;
    };
    // The screen is 1080 by 1920, an aspect of 0.5625. In the tie case 1:2 gives 0.5 and 5:8 gives
    // 0.625, both exactly 0.0625 away, so the first entry stays. In the zero case 0:16 is 0.5625
    // away, while 3:4 is only 0.1875 away and wins.
    Case const cases[] = {
        { "exact shape first is kept", { { 9, 16, 5 }, { 3, 4, 6 } }, 5,
            "Width: 9, Height: 16, Aspect: 0.5625" },
        { "nearer shape replaces the first", { { 3, 4, 6 }, { 9, 16, 5 } }, 5,
            "Width: 9, Height: 16, Aspect: 0.5625" },
        { "equal distances keep the earlier", { { 1, 2, 4 }, { 5, 8, 6 } }, 4,
            "Width: 1, Height: 2, Aspect: 0.5" },
        { "zero aspect gives way", { { 0, 16, 7 }, { 3, 4, 6 } }, 6, "Width: 3, Height: 4, Aspect: 0.75" },
        { "empty list sets size 0", {}, 0, "Width: 0, Height: 0, Aspect: 0" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto& fitter = onCamera<AspectRaito>(harness, 1080, 1920);
        fitter.filters = c.filters;
        fitter.gameObject().setActive(true);
        // The shared instance is already set by activation, before any frame has run. The camera
        // size is checked only after the next frame.
        EXPECT_EQ(AspectRaito::instance.get(), &fitter);
        harness.stepFrames(1);
        EXPECT_FLOAT_EQ(fitter.Camera()->orthographicSize(), c.size);
        EXPECT_TRUE(harness.log().contains(platform::LogLevel::Info, c.logged));
    }
}

TEST(AspectRaito, WithoutACameraFailsBeforeChangingAnything)
{
    support::EngineHarness harness;
    auto& fitter = harness.spawn<AspectRaito>();
    fitter.filters = { { 9, 16, 5 } };
    harness.stepFrames(1);
    EXPECT_EQ(fitter.Camera(), nullptr);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "needs a camera"));
    // The absent info line shows that the missing camera stops the work before a chosen filter is
    // logged.
    EXPECT_FALSE(harness.log().contains(platform::LogLevel::Info, "Width: 9"));
}

TEST(CameraAspect3D, MovesBackAlongZTheNarrowerTheScreen)
{
    struct Case {
        char const* name;
        int width;
        int height;
        float z;
    };
    // The expected shift is five times the amount by which width divided by height falls short of
    // 0.6. For 1080 by 1920 that is (0.6 - 0.5625) * 5 = 0.1875, and for 1080 by 2400 it is (0.6 -
    // 0.45) * 5 = 0.75. At 0.6 or wider, as with 1536 by 2048 at 0.75, z stays at its starting 2.
    Case const cases[] = {
        { "phone 16:9", 1080, 1920, 2 + 0.1875f },
        { "tall phone", 1080, 2400, 2 + 0.75f },
        { "design shape", 960, 1600, 2 },
        { "tablet is wider", 1536, 2048, 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto& fit = onCamera<CameraAspect3D>(harness, c.width, c.height, { 1, -3, 2 });
        fit.gameObject().setActive(true);
        // No frame is stepped after activation, so the move must already have happened while the
        // object was being activated.
        auto const at = fit.transform().localPosition();
        EXPECT_NEAR(at.z, c.z, 1e-4);
        EXPECT_FLOAT_EQ(at.x, 1);
        EXPECT_FLOAT_EQ(at.y, -3);
        // The starting z is kept apart from the moved position, so it still reads 2 when the
        // camera has shifted.
        EXPECT_FLOAT_EQ(fit.startZ, 2);
    }
}
