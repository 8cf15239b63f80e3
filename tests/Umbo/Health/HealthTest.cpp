// tests/Umbo/Health/HealthTest.cpp
#include "Umbo/Health/Health.h"

#include "Umbo/Health/HealthManager.h"
#include "platform/core/Errors.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The parameter is unnamed and unused. It only makes the caller hold a running harness before any
// object is created.
Umbo::Health& bar(support::EngineHarness&)
{
    auto object = platform::GameObject::create("Bar");
    // Health draws through a SpriteRenderer on its own object, and LoadHealth throws a null
    // reference error when there is none.
    object->addComponent<platform::SpriteRenderer>();
    return object->addComponent<Umbo::Health>();
}

// A manager with a bar template of local scale (1, 0.2, 1).
Umbo::HealthManager& manager(support::EngineHarness& harness)
{
    auto& source = bar(harness);
    source.transform().setLocalScale({ 1, 0.2f, 1 });
    auto& health = harness.spawn<Umbo::HealthManager>();
    health.Source = source;
    // This offset is added to the position given to CreateHealth: (1, 0, 0) ends up at (1, 1, 0).
    health.position = { 0, 1, 0 };
    return health;
}

} // namespace

TEST(Health, FillFollowsTheValueAndShowsOnlyWhilePartlyFull)
{
    struct Case {
        int value;
        float fill;
        bool shown;
    };
    // With a start value of 10 the fill is value / 10, so 9 gives 0.9. It is not clamped: 11 gives
    // 1.1 and -1 gives -0.1. The bar is visible only for fills strictly between 0 and 1, which
    // hides empty, full and out-of-range bars alike.
    Case const cases[] = { { 0, 0, false }, { 10, 1, false }, { 9, 0.9f, true }, { 1, 0.1f, true },
        { 11, 1.1f, false }, { -1, -0.1f, false } };
    support::EngineHarness harness;
    auto& health = bar(harness);
    std::vector<int> told;
    // Attached before LoadHealth, because loading already reports the start value once.
    health.onValueChanged = [&](int v) { told.push_back(v); };
    health.LoadHealth(10);
    EXPECT_EQ(told, (std::vector<int> { 10 }));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        health.setHealth(c.value);
        EXPECT_EQ(health.health(), c.value);
        EXPECT_FLOAT_EQ(health.spriteRenderer()->material().getFloat("_Horizontal"), c.fill);
        EXPECT_EQ(health.spriteRenderer()->enabled(), c.shown);
    }
    // Setting the value it already has still reports. The total is one call from the load, one for
    // each of the six cases and this repeat, which makes 8.
    health.setHealth(-1);
    EXPECT_EQ(told.size(), 2 + std::size(cases));
}

TEST(Health, WithoutARendererFailsWithANullReference)
{
    support::EngineHarness harness;
    auto& health = harness.spawn<Umbo::Health>();
    EXPECT_THROW(health.LoadHealth(5), platform::NullReferenceError);
}

TEST(HealthManager, CreatesFullBarsWithTheTemplatesWorldScale)
{
    support::EngineHarness harness;
    auto& health = manager(harness);
    auto parent = platform::GameObject::create("Parent");
    // A parent scale of 2 would double the bar, so its local scale must be divided by it: the
    // template's (1, 0.2, 1) becomes (0.5, 0.1, 0.5), and the bar keeps the template's size in the
    // world.
    parent->transform().setLocalScale({ 2, 2, 2 });
    auto& made = health.CreateHealth(7, { 1, 0, 0 }, parent->transform());
    EXPECT_EQ(made.startHealth, 7);
    EXPECT_EQ(made.health(), 7);
    EXPECT_FALSE(made.spriteRenderer()->enabled());
    EXPECT_EQ(made.transform().parent(), &parent->transform());
    auto const scale = made.transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, 0.1f);
    EXPECT_FLOAT_EQ(scale.z, 0.5f);
    auto const at = made.transform().localPosition();
    // The position is taken as local to the parent. Were (1, 1, 0) a world position, the local x
    // under a parent of scale 2 would be 0.5.
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 1);
    ASSERT_EQ(health.Healths.size(), 1u);

    // The overload with a rotation. The parent is not turned, so the 45 degrees show unchanged in
    // the world angles.
    auto& turned = health.CreateHealth(3, {}, platform::Quaternion::euler(0, 0, 45), parent->transform());
    EXPECT_NEAR(turned.transform().eulerAngles().z, 45, 1e-3);
}

TEST(HealthManager, LocksRotationOfListedBarsAndForgetsDisabledOnes)
{
    support::EngineHarness harness;
    auto& health = manager(harness);
    // Has no effect until lockRotation is switched on, so the bars first turn with their holder to
    // 90 degrees.
    health.rotationConstraint = { 0, 0, 30 };
    auto holder = platform::GameObject::create("Holder");
    auto& first = health.CreateHealth(5, {}, holder->transform());
    auto& second = health.CreateHealth(5, {}, holder->transform());
    harness.stepFrames(1);
    holder->transform().setEulerAngles({ 0, 0, 90 });
    harness.stepFrames(1);
    EXPECT_NEAR(first.transform().eulerAngles().z, 90, 1e-3);

    health.lockRotation = true;
    // The lock is applied as frames run and sets the world rotation: the bar reads 30 although its
    // holder still stands at 90.
    harness.stepFrames(1);
    EXPECT_NEAR(first.transform().eulerAngles().z, 30, 1e-3);

    // Disabling a bar takes it off the list at once, and enabling it again does not put it back.
    // Such a bar no longer gets its rotation locked.
    second.setEnabled(false);
    EXPECT_EQ(health.Healths.size(), 1u);
    second.setEnabled(true);
    EXPECT_EQ(health.Healths.size(), 1u);
    // Removing a bar that is not on the list is allowed and leaves the others in place.
    health.Remove(second);
    EXPECT_EQ(health.Healths.size(), 1u);
    // Destroying the object must clear the last entry too, or the manager would go on handling a
    // bar that is gone.
    platform::Component::destroy(first.gameObject());
    harness.stepFrames(2);
    EXPECT_TRUE(health.Healths.empty());
}
