// tests/Umbo/Core/Scripts/VecTest.cpp
#include "Umbo/Core/Scripts/Vec2.h"
#include "Umbo/Core/Scripts/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Checks the component helpers of Vec2 and Vec3. In set, NaN means that a component keeps its old
// value, while infinity is stored like any number. The neg, abs, floor and round helpers take one
// flag per component and leave the unflagged ones as they were.
constexpr float inf = std::numeric_limits<float>::infinity();
}

TEST(Vec2, SetKeepsComponentsForNaN)
{
    EXPECT_EQ(Umbo::Vec2::set({ 1, 2 }, std::nanf(""), 5), platform::Vector2(1, 5));
    EXPECT_EQ(Umbo::Vec2::set({ 1, 2 }, inf, std::nanf("")), platform::Vector2(inf, 2));
    EXPECT_EQ(Umbo::Vec3::set({ 1, 2, 3 }, std::nanf(""), 5, std::nanf("")), platform::Vector3(1, 5, 3));
}

TEST(Vec2, WorksOnChosenComponentsOnly)
{
    // neg forces a negative sign and doesn't flip it: 3 becomes -3, but -4 stays -4.
    EXPECT_EQ(Umbo::Vec2::neg({ 3, -4 }, true, true), platform::Vector2(-3, -4));
    EXPECT_EQ(Umbo::Vec2::abs({ -3, -4 }, true, false), platform::Vector2(3, -4));
    EXPECT_EQ(Umbo::Vec2::floor({ 1.5f, -1.5f }, false, true), platform::Vector2(1.5f, -2));
    EXPECT_EQ(Umbo::Vec3::abs({ -1, -2, -3 }, false, true, true), platform::Vector3(-1, 2, 3));
    EXPECT_EQ(Umbo::Vec3::floor({ 1.5f, 2.5f, -0.5f }, true, false, true), platform::Vector3(1, 2.5f, -1));
}

TEST(Vec2, RoundsInSinglePrecision)
{
    // Unlike Umbo::Int::round, 0.49999997 + 0.5 rounds up to 1 in single precision.
    EXPECT_EQ(Umbo::Vec2::round({ 0.49999997f, 1.5f }, true, true), platform::Vector2(1, 2));
    // Exact halves still go to the even neighbour: 2.5 gives 2, and 3.5 below gives 4.
    EXPECT_EQ(Umbo::Vec2::round({ 2.5f, -2.5f }, true, true), platform::Vector2(2, -2));
    EXPECT_EQ(Umbo::Vec3::round({ 3.5f, -3.5f, 0.4f }, true, true, false), platform::Vector3(4, -4, 0.4f));
}

TEST(Vec2, LerpClampsT)
{
    platform::Vector2 const a { 0, 10 };
    platform::Vector2 const b { 4, 20 };
    // t is held to 0..1, so 2 ends at b and -1 at a. At 0.5, y is 10 + (20 - 10) * 0.5 = 15.
    EXPECT_EQ(Umbo::Vec2::lerp(a, b, 2), b);
    EXPECT_EQ(Umbo::Vec2::lerp(a, b, -1), a);
    EXPECT_EQ(Umbo::Vec2::lerp(a, b, 0.5f), platform::Vector2(2, 15));
    EXPECT_EQ(Umbo::Vec3::lerp({ 0, 0, 0 }, { 2, 4, 6 }, 5), platform::Vector3(2, 4, 6));
}

TEST(Vec3, ClampsPerComponent)
{
    EXPECT_EQ(Umbo::Vec3::clamp({ -1, 5, 20 }, { 0, 0, 0 }, { 10, 10, 10 }), platform::Vector3(0, 5, 10));
}
