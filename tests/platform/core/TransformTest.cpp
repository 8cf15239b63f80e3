// Transforms: children by index, sibling order, world and local placement, re-parenting.
#include "platform/core/GameObject.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using platform::GameObject;
using platform::KeepWorld;
using platform::Quaternion;
using platform::Vector3;

// Compares by distance, since rotations and scales leave rounding errors that an exact comparison
// would reject. The message prints the actual position, which the distance alone would not show.
void expectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_LT(Vector3::distance(actual, expected), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace

// The order goes from a, b, c to b, c, a when the first child becomes the last, and back to a, b,
// c when it is set to index 0. Valid indices end at 2, so child(3) must throw.
TEST(Transform, ChildrenBySiblingIndexAndLastSibling)
{
    support::EngineHarness harness;
    auto parent = GameObject::create("parent");
    for (char const* name : { "a", "b", "c" })
        GameObject::create(name)->transform().setParent(&parent->transform());
    auto& t = parent->transform();
    ASSERT_EQ(t.childCount(), 3u);
    t.child(0).setAsLastSibling();
    EXPECT_EQ(t.child(0).gameObject().name(), "b");
    EXPECT_EQ(t.child(2).gameObject().name(), "a");
    EXPECT_EQ(t.child(2).siblingIndex(), 2);
    t.child(2).setSiblingIndex(0);
    EXPECT_EQ(t.child(0).gameObject().name(), "a");
    EXPECT_EQ(t.find("c"), &t.child(2));
    EXPECT_THROW(t.child(3), platform::ArgumentOutOfRangeError);
}

TEST(Transform, WorldValuesCombineTheParents)
{
    support::EngineHarness harness;
    auto parent = GameObject::create("parent");
    auto child = GameObject::create("child");
    child->transform().setParent(&parent->transform());
    parent->transform().setPosition({ 10, 0, 0 });
    parent->transform().setRotation(Quaternion::euler(0, 0, 90));
    parent->transform().setLocalScale({ 2, 2, 1 });
    child->transform().setLocalPosition({ 1, 0, 0 });
    child->transform().setLocalScale({ 3, 1, 1 });

    // The parent's scale comes first, then its rotation, then its position: (1, 0, 0) is doubled
    // to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved to (10, 2, 0).
    expectNear(child->transform().position(), { 10, 2, 0 });
    // Multiplied axis by axis: 2 * 3, 2 * 1 and 1 * 1.
    expectNear(child->transform().lossyScale(), { 6, 2, 1 });
    expectNear(child->transform().rotation().eulerAngles(), { 0, 0, 90 });
    child->transform().setPosition({ 10, 4, 0 });
    // Setting a world position runs the same steps backwards: (10, 4, 0) less the parent's
    // position is (0, 4, 0), turned back it is (4, 0, 0), and halved it is (2, 0, 0).
    expectNear(child->transform().localPosition(), { 2, 0, 0 });
}

TEST(Transform, ReparentKeepsWorldOrLocalValues)
{
    support::EngineHarness harness;
    auto parent = GameObject::create("parent");
    parent->transform().setPosition({ 5, 5, 0 });
    auto keepWorld = GameObject::create("world");
    keepWorld->transform().setPosition({ 1, 1, 0 });
    auto keepLocal = GameObject::create("local");
    keepLocal->transform().setPosition({ 1, 1, 0 });

    keepWorld->transform().setParent(&parent->transform(), KeepWorld::Yes);
    keepLocal->transform().setParent(&parent->transform(), KeepWorld::No);
    expectNear(keepWorld->transform().position(), { 1, 1, 0 });
    // To stay at (1, 1, 0) under a parent at (5, 5, 0), the local position has to become 1 - 5 =
    // -4 on both axes.
    expectNear(keepWorld->transform().localPosition(), { -4, -4, 0 });
    // Here the local (1, 1, 0) is kept, so the object itself moves to 5 + 1 = 6 in the world.
    expectNear(keepLocal->transform().position(), { 6, 6, 0 });

    // No KeepWorld argument is given, and the position checked next shows that the default keeps
    // the world values.
    keepWorld->transform().setParent(nullptr);
    expectNear(keepWorld->transform().position(), { 1, 1, 0 });
    EXPECT_EQ(keepWorld->transform().parent(), nullptr);

    // keepLocal is already a child of parent, so this would close a loop in the hierarchy. The
    // call is refused with one logged error and parent stays a root.
    parent->transform().setParent(&keepLocal->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr) << "an object cannot go under its own child";
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
}

TEST(Quaternion, EulerDegreesRoundTripAndRotateVectors)
{
    struct Case {
        Vector3 degrees;
    };
    for (Vector3 degrees :
        { Vector3 { 0, 0, 90 }, Vector3 { 30, 45, 60 }, Vector3 { 10, 200, 350 }, Vector3 { 0, 0, 0 } }) {
        SCOPED_TRACE(degrees.z);
        auto q = Quaternion::euler(degrees);
        // Compares the rotations and not the angles, because different Euler triples can describe
        // the same rotation and eulerAngles() need not return the one that was put in.
        EXPECT_LT(Quaternion::angle(Quaternion::euler(q.eulerAngles()), q), 0.01f);
    }
    // A quarter turn about z takes the x axis to the y axis, and one about y takes the z axis to
    // the x axis. These two lines fix the direction of positive angles.
    expectNear(Quaternion::euler(0, 0, 90) * Vector3 { 1, 0, 0 }, { 0, 1, 0 });
    expectNear(Quaternion::euler(0, 90, 0) * Vector3 { 0, 0, 1 }, { 1, 0, 0 });
    EXPECT_EQ(Quaternion::identity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}
