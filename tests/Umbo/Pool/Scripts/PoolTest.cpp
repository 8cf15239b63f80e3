// tests/Umbo/Pool/Scripts/PoolTest.cpp
#include "Umbo/Pool/Scripts/Pool.h"

#include "Umbo/Pool/Scripts/PoolEvent.h"
#include "Umbo/Pool/Scripts/PoolManager.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Errors.h"
#include "platform/media/Camera.h"
#include "platform/media/Template.h"
#include "tests/support/EngineHarness.h"

#include "tests/Umbo/DefaultAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// An empty component that marks the pooled copies, so that the typed GetPool calls have something
// to find on them.
class Probe final : public platform::ComponentOf<Probe> { };

// The registry is process-wide: each test gives it pools of its own and initialises it again in
// its own engine through a manager.
class PoolTest : public testing::Test {
protected:
    // The asset is registered before instance() is first used. Clearing IsInitialized lets the
    // next manager build its pools again instead of keeping those of an earlier test.
    PoolTest()
    {
        support::registerDefaultAsset<Umbo::Pool>("Pool");
        Umbo::Pool::instance().initData.clear();
        Umbo::Pool::IsInitialized = false;
    }

    static std::shared_ptr<platform::Template> probeTemplate(
        char const* name, platform::CopiesStart copies = platform::CopiesStart::Active)
    {
        return platform::Template::build(
            name, [](platform::GameObject& root) { root.addComponent<Probe>(); }, copies);
    }

    // The pool list must be in place before the manager is spawned, since the pools are built from
    // it. The single frame lets the manager finish starting up.
    Umbo::PoolManager& start(std::vector<Umbo::PoolInfo> pools)
    {
        Umbo::Pool::instance().initData = std::move(pools);
        auto& manager = harness.spawn<Umbo::PoolManager>();
        harness.stepFrames(1);
        return manager;
    }

    // Asks for active copies, so each one taken is no longer free and the next call moves on to
    // another. When the pool runs out, further calls create new copies.
    static std::vector<Probe*> take(Umbo::PoolList key, int count)
    {
        std::vector<Probe*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Umbo::Pool::GetPool<Probe>(key, true));
        return out;
    }

    // Running entries and the probe are different components, so they are matched by the object
    // they sit on. The get() check passes over entries whose component no longer exists.
    static bool listed(Umbo::PoolManager& manager, Probe* copy)
    {
        auto& running = manager.runningPools();
        return std::any_of(running.begin(), running.end(),
            [&](auto const& entry) { return entry.get() && &entry->gameObject() == &copy->gameObject(); });
    }

    // As a member it is built before the constructor's body runs, so the asset is registered and
    // the registry reset with an engine already present.
    support::EngineHarness harness;
};

} // namespace

TEST_F(PoolTest, CopiesMadeInAdvanceWaitInactiveUnderTheManager)
{
    auto& manager = start({ { "DriftOrb", 3, probeTemplate("Orb") },
        { "VaneShot", 2, probeTemplate("Shot", platform::CopiesStart::Inactive) } });
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Info, "----------Pool---------- Initialized"));
    // The five copies exist by now, but a copy counts as running only once it has been handed out
    // and activated.
    EXPECT_TRUE(manager.runningPools().empty());
    EXPECT_TRUE(manager.gameObject().survivesSceneLoads());

    auto orbs = take(Umbo::PoolList::DriftOrb, 3);
    auto shots = take(Umbo::PoolList::VaneShot, 2);
    for (auto* orb : orbs) {
        ASSERT_NE(orb, nullptr);
        EXPECT_EQ(orb->transform().parent(), &manager.transform());
        EXPECT_NE(orb->getComponent<PoolEvent>(), nullptr);
        EXPECT_TRUE(listed(manager, orb));
    }
    // Copies of an inactive template were never enabled, so they stay at the top level.
    for (auto* shot : shots)
        EXPECT_EQ(shot->transform().parent(), nullptr);
    // 3 + 2: the copies of the inactive template join the list as well when they are taken, even
    // though they were never under the manager.
    EXPECT_EQ(manager.runningPools().size(), 5u);
}

TEST_F(PoolTest, GetPoolHandsOutFreeCopiesAndGrowsWhenAllAreOut)
{
    start({ { "DriftOrb", 2, probeTemplate("Orb") }, { "VaneShot", 0, probeTemplate("Shot") },
        { "VaneBurst", 1, probeTemplate("Burst", platform::CopiesStart::Inactive) } });

    // With false the copy is returned but left inactive. It therefore still counts as free, and
    // the next call returns the same one.
    auto* held = Umbo::Pool::GetPool<Probe>(Umbo::PoolList::DriftOrb, false);
    EXPECT_FALSE(held->gameObject().activeSelf());
    EXPECT_EQ(Umbo::Pool::GetPool<Probe>(Umbo::PoolList::DriftOrb, false), held);
    // One more than the two made in advance. The held copy is still free and comes first, then its
    // neighbour, and the third has to be created.
    auto orbs = take(Umbo::PoolList::DriftOrb, 3);
    EXPECT_EQ(orbs[0], held);
    EXPECT_NE(orbs[1], held);
    // The third was made on demand: active like its template, without a companion.
    EXPECT_TRUE(orbs[2]->gameObject().activeSelf());
    EXPECT_EQ(orbs[2]->getComponent<PoolEvent>(), nullptr);
    EXPECT_TRUE(orbs[2]->gameObject().survivesSceneLoads());
    // Deactivating a copy is all it takes to give it back. The other two are still out, so the
    // next request must return this one: copies made on demand become part of the pool.
    orbs[2]->gameObject().setActive(false);
    EXPECT_EQ(Umbo::Pool::GetPool<Probe>(Umbo::PoolList::DriftOrb, true), orbs[2]);

    // A pool with an amount of 0 is valid and creates its first copy when asked.
    auto* shot = Umbo::Pool::GetPool<Probe>(Umbo::PoolList::VaneShot, true);
    EXPECT_NE(shot, nullptr);
    take(Umbo::PoolList::VaneBurst, 1);
    // The only prepared copy is out, so a new one is made from the inactive template. It comes
    // back inactive despite the true argument and thus stays free; the next call finds it and
    // activates it.
    auto* burst = Umbo::Pool::GetPool<Probe>(Umbo::PoolList::VaneBurst, true);
    EXPECT_FALSE(burst->gameObject().activeSelf());
    EXPECT_EQ(Umbo::Pool::GetPool<Probe>(Umbo::PoolList::VaneBurst, true), burst);
    EXPECT_TRUE(burst->gameObject().activeSelf());
}

TEST_F(PoolTest, PlacedCopiesAndMissingKeys)
{
    start({ { "TallyPanel", 1, probeTemplate("Panel") } });
    // This overload needs no component type. It returns the transform of a copy that is already
    // active, placed and turned.
    auto& placed
        = Umbo::Pool::GetPool(Umbo::PoolList::TallyPanel, { 1, 2, 3 }, platform::Quaternion::euler(0, 0, 90));
    EXPECT_TRUE(placed.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(placed.position().y, 2);
    EXPECT_NEAR(placed.eulerAngles().z, 90, 1e-3);
    // A component the template does not have gives null, while a key that has no pool throws, in
    // GetPool and CollectPool alike.
    EXPECT_EQ(Umbo::Pool::GetPool<platform::Camera>(Umbo::PoolList::TallyPanel, true), nullptr);

    EXPECT_THROW(Umbo::Pool::GetPool<Probe>(Umbo::PoolList::TallyDigit, true), platform::KeyNotFoundError);
    EXPECT_THROW(
        Umbo::Pool::CollectPool<Probe>(Umbo::PoolList::TallyDigit, 1, nullptr), platform::KeyNotFoundError);
}

TEST_F(PoolTest, CollectPoolWidensItsWindowForProtectedCopies)
{
    struct Case {
        char const* name;
        int amount;
        std::vector<bool> activeAfter;
    };
    // At the call, copy 0 is protected, copy 1 is inactive and copies 2 and 3 are active. For
    // amount 2 the window starts as copies 0 and 1; the protected copy 0 widens it by one, the
    // inactive copy 1 uses up a place, and so copy 2 is switched off while copy 3 stays on. With 9
    // the window ends at the last copy.
    Case const cases[] = {
        { "protected copy widens, inactive one counts", 2, { true, false, false, true } },
        { "zero collects nothing", 0, { true, false, true, true } },
        { "negative collects nothing", -3, { true, false, true, true } },
        { "beyond the pool stops at its end", 9, { true, false, false, false } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one harness, so the flag is cleared each time to make the new manager
        // build four new copies.
        Umbo::Pool::IsInitialized = false;
        start({ { "DriftOrb", 4, probeTemplate("Orb") } });
        auto orbs = take(Umbo::PoolList::DriftOrb, 4);
        orbs[1]->gameObject().setActive(false);
        Probe* protectedOne = orbs[0];
        // The predicate returns true for a copy that must be kept active.
        Umbo::Pool::CollectPool<Probe>(
            Umbo::PoolList::DriftOrb, c.amount, [&](Probe& p) { return &p == protectedOne; });
        for (std::size_t i = 0; i < orbs.size(); ++i)
            EXPECT_EQ(orbs[i]->gameObject().activeSelf(), c.activeAfter[i]) << i;
    }
}

TEST_F(PoolTest, DisableAllPassesOverDestroyedCopies)
{
    start({ { "DriftOrb", 2, probeTemplate("Orb") }, { "VaneShot", 1, probeTemplate("Shot") } });
    auto orbs = take(Umbo::PoolList::DriftOrb, 2);
    auto shots = take(Umbo::PoolList::VaneShot, 1);
    platform::Component::destroy(orbs[0]->gameObject());
    // Lets the destruction take effect, so DisableAll meets a pool entry whose object is gone.
    harness.stepFrames(1);
    Umbo::Pool::DisableAll();
    EXPECT_FALSE(orbs[1]->gameObject().activeSelf());
    EXPECT_FALSE(shots[0]->gameObject().activeSelf());
    // The destroyed copy is never handed out again.
    EXPECT_EQ(Umbo::Pool::GetPool<Probe>(Umbo::PoolList::DriftOrb, true), orbs[1]);
}

TEST_F(PoolTest, StopAllTakesEveryRunningCopyBackKeepingItsPlace)
{
    auto& manager = start({ { "DriftOrb", 2, probeTemplate("Orb") } });
    // Moved away from the origin so that a world position and one relative to the manager can be
    // told apart below.
    manager.transform().setPosition({ 10, 0, 0 });
    // Stopping with nothing running is allowed.
    manager.StopAll();
    EXPECT_TRUE(manager.runningPools().empty());

    auto orbs = take(Umbo::PoolList::DriftOrb, 2);
    // Takes the copy out from under the manager, so that StopAll has to bring it back.
    orbs[0]->transform().setParent(nullptr);
    orbs[0]->transform().setPosition({ 3, 4, 0 });
    manager.StopAll();
    EXPECT_TRUE(manager.runningPools().empty());
    // The running list is empty as soon as StopAll returns, but the parents are checked only after
    // a frame has passed.
    harness.stepFrames(1);
    for (auto* orb : orbs) {
        EXPECT_FALSE(orb->gameObject().activeSelf());
        EXPECT_EQ(orb->transform().parent(), &manager.transform());
    }
    // Reparenting keeps the world position. Under a manager at x = 10 the copy's local x becomes
    // -7; had the local value 3 been kept instead, the world x would be 13.
    EXPECT_FLOAT_EQ(orbs[0]->transform().position().x, 3);
}

TEST_F(PoolTest, CopyDisabledWhileTheManagerIsInactiveStaysListed)
{
    auto& manager = start({ { "DriftOrb", 1, probeTemplate("Orb") } });
    auto* orb = Umbo::Pool::GetPool<Probe>(Umbo::PoolList::DriftOrb, true);
    // Without this the copy would go inactive together with the manager, and disabling it by
    // itself would no longer be what is tried here.
    orb->transform().setParent(nullptr);
    manager.gameObject().setActive(false);
    orb->gameObject().setActive(false);
    harness.stepFrames(1);
    // Disabling a copy normally hands it back to the manager. With the manager inactive that step
    // does not happen: the copy keeps its place in the list and stays without a parent.
    EXPECT_TRUE(listed(manager, orb));
    EXPECT_EQ(orb->transform().parent(), nullptr);
}

TEST_F(PoolTest, KeyGivenTwiceKeepsItsFirstPool)
{
    auto first = probeTemplate("First");
    auto second = probeTemplate("Second");
    // Both faults are logged as errors and do not stop the start-up, so the first "DriftOrb" pool
    // remains usable.
    start({ { "DriftOrb", 1, first }, { "DriftOrb", 1, second }, { "VaneShot", 1, nullptr } });
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "\"DriftOrb\" is given twice"));
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "\"VaneShot\" has no template"));
    auto* orb = Umbo::Pool::GetPool<Probe>(Umbo::PoolList::DriftOrb, true);
    EXPECT_EQ(orb->gameObject().name(), first->object()->name());
    // The key without a template is still known to the registry, which is why this is a null
    // reference error and not the key error of an unlisted key.
    EXPECT_THROW(Umbo::Pool::GetPool<Probe>(Umbo::PoolList::VaneShot, true), platform::NullReferenceError);
}

TEST(PoolInfo, EditingMembersFollowTheAudioKeyRule)
{
    // Characters that cannot stand in an identifier are dropped (the spaces, the hyphen and the
    // apostrophe), and a leading digit gets an underscore in front.
    EXPECT_EQ(Umbo::Pool::GetKey("3 Drift-Orb's"), "_3DriftOrb");
    Umbo::PoolInfo info { "DriftOrb", 10, nullptr };
    // The title is the key with a space put before an inner capital; an empty key gives an empty
    // title.
    EXPECT_EQ(info.Title(), "Drift Orb");
    Umbo::PoolInfo empty;
    EXPECT_EQ(empty.poolAmount, 10);
    EXPECT_EQ(empty.Title(), "");
    // Without a template there is no name to take: the call still returns true and leaves the key
    // empty.
    EXPECT_TRUE(empty.AutoSetName(nullptr));
    EXPECT_EQ(empty.key, "");
}
