// tests/Umbo/Core/Scripts/BoolTest.cpp
#include "Umbo/Core/Scripts/Bool.h"

#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Exercises small yes-or-no helpers for colours, distances, null or empty values and the pointer's
// position over UI. The null test accepts pointers, optionals, containers, plain values and engine
// references, and can report to a callback. Only the UI and engine reference tests need a harness,
// because they depend on live objects and stepped frames.
TEST(Bool, ColorCompareTruncatesScaledChannels)
{
    platform::Color const a { 0.5f, 0, 0, 1 };
    platform::Color const b { 0.504f, 0, 0, 1 };
    // Scaled by 100, the red channels 50 and 50.4 both truncate to 50. Scaled by 1000 they come
    // out apart. Alpha counts too, as 100 against 50 shows below.
    EXPECT_TRUE(Umbo::Bool::ColorCompare(a, b, 100));
    EXPECT_FALSE(Umbo::Bool::ColorCompare(a, b, 1000));
    EXPECT_FALSE(Umbo::Bool::ColorCompare(a, { 0.5f, 0, 0, 0.5f }, 100));
}

TEST(Bool, InsideCircleIsStrictAndIgnoresDepth)
{
    // The offset (3, 4) is exactly 5 long, so radius 5 excludes it and 5.01 includes it. The depth
    // of 100 would put it far outside if it counted.
    EXPECT_FALSE(Umbo::Bool::insideCircle(5, { 0, 0, 0 }, { 3, 4, 100 }));
    EXPECT_TRUE(Umbo::Bool::insideCircle(5.01f, { 0, 0, 0 }, { 3, 4, 100 }));
}

TEST(Bool, NullPtrTestsNullablesAndEmptyArrays)
{
    int value = 3;
    std::vector<int> const empty;
    std::vector<int> const filled { 1 };
    EXPECT_TRUE(Umbo::Bool::nullPtr(static_cast<int*>(nullptr)));
    EXPECT_FALSE(Umbo::Bool::nullPtr(&value));
    EXPECT_FALSE(Umbo::Bool::nullPtr(value));
    EXPECT_TRUE(Umbo::Bool::nullPtr(std::shared_ptr<int>()));
    EXPECT_TRUE(Umbo::Bool::nullPtr(std::optional<int>()));
    EXPECT_TRUE(Umbo::Bool::nullPtr(empty));
    EXPECT_FALSE(Umbo::Bool::nullPtr(filled));
    EXPECT_TRUE(Umbo::Bool::nullPtr(static_cast<std::vector<int> const*>(nullptr)));
    // A pointer to a container is looked through: the pointer is valid here, yet the empty vector
    // behind it makes the answer true.
    EXPECT_TRUE(Umbo::Bool::nullPtr(&empty));
}

TEST(Bool, NullPtrCallbacksRunWhateverTheTestGives)
{
    int calls = 0;
    EXPECT_TRUE(Umbo::Bool::nullPtr(static_cast<int*>(nullptr), [&] { ++calls; }));
    EXPECT_FALSE(Umbo::Bool::nullPtr(4, [&] { ++calls; }));
    EXPECT_EQ(calls, 2);

    std::vector<bool> seen;
    EXPECT_TRUE(Umbo::Bool::nullPtr(std::vector<int>(), [&](bool r) { seen.push_back(r); }));
    EXPECT_FALSE(Umbo::Bool::nullPtr(std::vector<int> { 1 }, [&](bool r) { seen.push_back(r); }));
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));

    // The value 4 is not null, but the callback runs for either answer, so an unset one throws
    // here as well.
    EXPECT_THROW(Umbo::Bool::nullPtr(4, std::function<void()>()), platform::NullReferenceError);
}

TEST(Bool, PointerOverUIObjectAsksTheCurrentEventSystem)
{
    support::EngineHarness harness;
    EXPECT_THROW(Umbo::Bool::IsPointerOverUIObject(nullptr), platform::NullReferenceError);
    auto& events = platform::GameObject::create("Events")->addComponent<platform::EventSystem>();
    auto canvas = uitest::canvas(harness);
    uitest::image(*canvas, "Panel");
    harness.pointerMove(uitest::at());
    harness.stepFrames(1);
    EXPECT_TRUE(Umbo::Bool::IsPointerOverUIObject(&events));
    harness.pointerMove(uitest::at({ 400, 0 }));
    // The event system is asked only after a frame has taken in the new pointer position.
    harness.stepFrames(1);
    EXPECT_FALSE(Umbo::Bool::IsPointerOverUIObject(&events));
}

TEST(Bool, NullPtrOfAnEngineReferenceUsesTheEnginesTest)
{
    support::EngineHarness harness;
    auto object = platform::GameObject::create("Gone");
    EXPECT_FALSE(Umbo::Bool::nullPtr(object));
    object->destroy();
    // The reference itself is never reset. It tests as null because the object it points to is
    // gone once this frame has run.
    harness.stepFrames(1);
    EXPECT_TRUE(Umbo::Bool::nullPtr(object));
    EXPECT_TRUE(Umbo::Bool::nullPtr(platform::Ref<platform::GameObject>()));
}
