// Spawn pools: placement under a parent, enable on spawn, reuse, pre-warm, despawn through the parent.
#include "tests/support/EngineHarness.h"

#include "platform/core/ComponentOf.h"
#include "platform/media/Template.h"
#include "platform/motion/SpawnPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Counts its callbacks and notes where its object stood when it was enabled.
class SpawnProbe final : public ComponentOf<SpawnProbe> {
public:
    // Declaring a copy constructor removes the implicit default one, so it has to be requested.
    SpawnProbe() = default;
    // A copy counts its own callbacks.
    SpawnProbe(SpawnProbe const& other)
        : ComponentOf<SpawnProbe>(other)
    {
    }

    // The copy constructor hands on only the base, so a copy starts these from their initialisers:
    // an original that woke once gives a copy with 0 wakes, not 1.
    int wakes { 0 };
    int enables { 0 };
    int disables { 0 };
    Vector3 enabledAt;

protected:
    void onWake() override { ++wakes; }
    void onEnabled() override
    {
        // Noting the position at this moment shows whether the pool placed the object before
        // activating it or after.
        ++enables;
        enabledAt = transform().position();
    }
    void onDisabled() override { ++disables; }
};

std::shared_ptr<Template> noteTemplate()
{
    return Template::build("Note", [](GameObject& root) {
        root.addComponent<SpawnProbe>();
        // A scale other than 1 makes it visible whether a spawned or reused copy has the
        // template's scale.
        root.transform().setLocalScale({ 2, 2, 2 });
    });
}

struct PoolScene {
    SpawnPool* pool { nullptr };
    Transform* lane { nullptr };
};

// Builds a pool and a separate lane that is moved, scaled and rotated, so that a pose wrongly
// taken as relative to the lane would differ clearly from the world pose asked for. The original
// may be null, which leaves the pool with nothing to copy. The returned pointers borrow from
// objects in the scene.
PoolScene makeScene(std::shared_ptr<Template> original)
{
    auto poolObject = GameObject::create("pool");
    PoolScene scene { &poolObject->addComponent<SpawnPool>(), nullptr };
    scene.pool->setTemplate(std::move(original));
    auto lane = GameObject::create("lane");
    lane->transform().setPosition({ 100, 200, 0 });
    lane->transform().setLocalScale({ 0.5f, 0.5f, 1 });
    lane->transform().setLocalEulerAngles({ 0, 0, 30 });
    scene.lane = &lane->transform();
    return scene;
}

} // namespace

TEST(SpawnPool, SpawnsUnderTheParentAtTheWorldPositionAndActive)
{
    support::EngineHarness harness;
    auto scene = makeScene(noteTemplate());
    auto note = scene.pool->spawn({ 10, 20, 0 }, Quaternion::identity(), scene.lane);
    ASSERT_TRUE(note.alive());
    EXPECT_EQ(note->transform().parent(), scene.lane);
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_LT(Vector3::distance(note->transform().position(), { 10, 20, 0 }), 1e-3f);
    EXPECT_LT(Quaternion::angle(note->transform().rotation(), Quaternion::identity()), 1e-2f);
    // Position and rotation are given in world space, but the scale stays the template's local
    // one: the lane's 0.5 is not compensated.
    EXPECT_EQ(note->transform().localScale(), (Vector3 { 2, 2, 2 }));
    auto& probe = *note->getComponent<SpawnProbe>();
    EXPECT_EQ(probe.wakes, 1);
    EXPECT_EQ(probe.enables, 1);
    EXPECT_LT(Vector3::distance(probe.enabledAt, { 10, 20, 0 }), 1e-3f)
        << "placed before its enable callbacks";
    EXPECT_EQ(scene.pool->spawnedCount(), 1u);
}

TEST(SpawnPool, DespawnDeactivatesAndAWarmPoolReusesItsCopies)
{
    support::EngineHarness harness;
    auto scene = makeScene(noteTemplate());
    scene.pool->prewarm(2);
    EXPECT_EQ(scene.pool->waitingCount(), 2u);
    // The pool's first child holds the waiting copies. It is inactive, so copies below it are not
    // active in the hierarchy until a spawn moves them out.
    auto& holder = scene.pool->transform().child(0);
    EXPECT_FALSE(holder.gameObject().activeSelf());
    EXPECT_EQ(holder.childCount(), 2u);

    auto a = scene.pool->spawn({ 0, 0, 0 }, Quaternion::identity(), scene.lane);
    auto b = scene.pool->spawn({ 0, 0, 0 }, Quaternion::identity(), scene.lane);
    EXPECT_EQ(scene.pool->waitingCount(), 0u);
    EXPECT_EQ(scene.lane->childCount(), 2u);
    EXPECT_EQ(holder.childCount(), 0u);

    // Changes the copy before it goes back, so that the next spawn has a scale to restore.
    a->transform().setLocalScale(Vector3::zero());
    scene.pool->despawn(*a);
    scene.pool->despawn(*a); // A second despawn does nothing.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->getComponent<SpawnProbe>()->disables, 1);
    EXPECT_EQ(a->transform().parent(), &holder);

    // The one waiting copy is a, so this spawn must take it instead of making another. A null
    // parent puts it under the pool's own transform.
    auto again = scene.pool->spawn({ 5, 5, 0 }, Quaternion::identity(), nullptr);
    EXPECT_TRUE(again == a);
    EXPECT_EQ(again->transform().parent(), &scene.pool->transform());
    EXPECT_EQ(again->transform().localScale(), (Vector3 { 2, 2, 2 }))
        << "a reused copy looks like a fresh one";
    EXPECT_EQ(again->getComponent<SpawnProbe>()->wakes, 1);
    // A copy wakes once in its life but is enabled at each spawn, hence 2 enables beside 1 wake.
    EXPECT_EQ(again->getComponent<SpawnProbe>()->enables, 2);
    EXPECT_EQ(scene.pool->spawnedCount(), 2u);
    EXPECT_TRUE(scene.pool->isSpawned(*b));
}

TEST(SpawnPool, PopupDespawnsThroughThePoolOfItsParent)
{
    support::EngineHarness harness;
    auto scene = makeScene(noteTemplate());
    // With no parent given, the popup hangs under the pool's own object, which is where
    // despawnThroughParent() finds the pool.
    auto popup = scene.pool->spawn({ 0, 0, 0 }, Quaternion::identity());
    SpawnPool::despawnThroughParent(*popup);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(scene.pool->waitingCount(), 1u);

    auto stray = GameObject::create("stray");
    SpawnPool::despawnThroughParent(*stray);
    EXPECT_TRUE(harness.log().contains(
        LogLevel::Error, "\"stray\" was not despawned: its parent carries no spawn pool."));
    scene.pool->despawn(*stray);
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "did not come from the spawn pool"));
    EXPECT_TRUE(stray->activeSelf());
}

TEST(SpawnPool, CopiesAnActiveOriginalWithoutRunningItBeforeTheSpawn)
{
    support::EngineHarness harness;
    auto original = GameObject::create("original");
    original->addComponent<SpawnProbe>();
    auto scene = makeScene(nullptr);
    // Without a template, spawn() logs an error and returns a handle that is not alive, so a
    // caller has to check it before use.
    auto copy = scene.pool->spawn({ 0, 0, 0 }, Quaternion::identity());
    EXPECT_FALSE(copy.alive());
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "has no template to copy"));

    scene.pool->setOriginal(*original);
    scene.pool->prewarm(1);
    EXPECT_TRUE(original->activeSelf());
    // The original is active and has already woken, yet its copy waits under the inactive holder
    // with 0 wakes. The spawn below then wakes the copy once and leaves the original's count at 1.
    EXPECT_EQ(scene.pool->transform().child(0).child(0).gameObject().getComponent<SpawnProbe>()->wakes, 0);
    copy = scene.pool->spawn({ 0, 0, 0 }, Quaternion::identity());
    EXPECT_EQ(copy->getComponent<SpawnProbe>()->wakes, 1);
    EXPECT_EQ(original->getComponent<SpawnProbe>()->wakes, 1);
}
