// Which copy of an SDK singleton wins, and what survives a scene load.
#include "1QueltaSDK/Scripts/Singleton/QSDK_PersistentHumbleSingleton.h"
#include "1QueltaSDK/Scripts/Singleton/QSDK_PersistentSingleton.h"
#include "1QueltaSDK/Scripts/Singleton/QSDK_Singleton.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Scenes.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace QueltaSDK::Singleton;

namespace {

// Pins down how three kinds of singleton settle on one instance when several copies exist. Small
// component types stand in for real users of each base class, and tests bring copies in through
// Instance(), spawning or a scene load. The plain kind follows the last copy to wake, the
// persistent kind keeps the first, and the humble kind keeps the newest once a frame has run.
// Order matters throughout, because the outcome depends on which copy wakes or is cached first.
class Plain final : public platform::ComponentOf<Plain, QSDK_Singleton<Plain>> { };
class Persistent final : public platform::ComponentOf<Persistent, QSDK_PersistentSingleton<Persistent>> { };
class Humble final : public platform::ComponentOf<Humble, QSDK_PersistentHumbleSingleton<Humble>> { };

// Asks for the persistent singleton when it wakes.
class Asker final : public platform::ComponentOf<Asker> {
public:
    static inline Persistent* found { nullptr };

protected:
    // Asking during a wake lets the test reach the singleton before its own wake has run.
    void onWake() override { found = &QSDK_PersistentSingleton<Persistent>::Instance(); }
};

// Inactive objects count too, so a copy that was merely switched off would not pass as removed.
template <class T> std::size_t liveCount()
{
    return platform::Component::findObjectsOfType<T>(platform::IncludeInactive::Yes).size();
}

// A scene holding one more copy of T.
template <class T> void addSceneWithCopy(support::EngineHarness& harness, std::string name)
{
    // The builder runs when the scene is loaded, so the copy wakes then and not at registration.
    harness.engine().sceneRegistry().add(
        std::move(name), [] { platform::GameObject::create("copy")->addComponent<T>(); });
}

} // namespace

TEST(QSDKSingleton, InstanceCreatesOneComponentOnce)
{
    support::EngineHarness harness;
    auto& plain = QSDK_Singleton<Plain>::Instance();
    EXPECT_EQ(&QSDK_Singleton<Plain>::Instance(), &plain);
    auto& persistent = QSDK_PersistentSingleton<Persistent>::Instance();
    EXPECT_EQ(&QSDK_PersistentSingleton<Persistent>::Instance(), &persistent);
    // Created by Instance: the wake found the slot empty and kept the object.
    EXPECT_TRUE(persistent.gameObject().survivesSceneLoads());
    auto& humble = QSDK_PersistentHumbleSingleton<Humble>::Instance();
    EXPECT_EQ(humble.gameObject().hideFlags(), platform::HideFlags::HideAndDontSave);
    // One of each kind, so the repeated Instance() calls above added no components.
    EXPECT_EQ(liveCount<Plain>() + liveCount<Persistent>() + liveCount<Humble>(), 3u);
}

TEST(QSDKSingleton, PlainSingletonTakesTheLastToWakeAndEndsWithItsScene)
{
    support::EngineHarness harness;
    harness.spawn<Plain>();
    auto& second = harness.spawn<Plain>();
    // The second wake overwrites the cached instance but removes nothing, which is why two copies
    // are still alive a frame later.
    EXPECT_EQ(&QSDK_Singleton<Plain>::Instance(), &second);
    harness.stepFrames(1);
    EXPECT_EQ(liveCount<Plain>(), 2u);

    harness.engine().sceneRegistry().add("empty", [] {});
    platform::Scenes::load("empty");
    harness.stepFrames(1);
    EXPECT_EQ(liveCount<Plain>(), 0u);
    // The cached copy went with its scene, so Instance() has to make a new one, and the count
    // rises from 0 to 1.
    QSDK_Singleton<Plain>::Instance();
    EXPECT_EQ(liveCount<Plain>(), 1u);
}

TEST(QSDKPersistentSingleton, FirstCopyWinsAndSurvivesSceneLoads)
{
    support::EngineHarness harness;
    auto& first = harness.spawn<Persistent>();
    auto& second = harness.spawn<Persistent>();
    // The later copy gives itself up during its own wake, as soon as it finds the slot taken. The
    // object is gone after the next frame.
    EXPECT_TRUE(second.gameObject().destroyRequested());
    harness.stepFrames(1);
    EXPECT_EQ(liveCount<Persistent>(), 1u);

    addSceneWithCopy<Persistent>(harness, "next");
    platform::Scenes::load("next");
    harness.stepFrames(1);
    EXPECT_EQ(liveCount<Persistent>(), 1u);
    // Compares addresses, because a count of 1 would also hold if the scene's copy had replaced
    // the first.
    EXPECT_EQ(&QSDK_PersistentSingleton<Persistent>::Instance(), &first);
}

TEST(QSDKPersistentSingleton, CopyCachedBeforeItsWakeIsNotKept)
{
    support::EngineHarness harness;
    // The asker wakes first and finds the copy beside it, whose own wake has not run yet.
    auto object = platform::GameObject::create("early");
    // While the object is inactive, adding components wakes none of them. Activation then wakes
    // them in the order they were added, so the asker must be added before the copy.
    object->setActive(false);
    object->addComponent<Asker>();
    auto& copy = object->addComponent<Persistent>();
    object->setActive(true);
    EXPECT_EQ(Asker::found, &copy);
    // By the time the copy wakes it is already the cached instance. It therefore skips the step
    // for an empty slot that keeps the object across scenes, and it does not destroy itself as a
    // duplicate either.
    EXPECT_FALSE(copy.gameObject().survivesSceneLoads());
    EXPECT_FALSE(copy.gameObject().destroyRequested());
}

TEST(QSDKPersistentHumbleSingleton, NewestCopyWinsAtTheEndOfTheFrame)
{
    support::EngineHarness harness;
    auto& older = harness.spawn<Humble>();
    // A frame between the two spawns gives them different initialization times, and that
    // difference decides which copy goes.
    harness.stepFrames(1);
    auto& newer = harness.spawn<Humble>();
    EXPECT_LT(older.InitializationTime, newer.InitializationTime);
    // Until the frame ends the older copy is still the one cached.
    EXPECT_EQ(&QSDK_PersistentHumbleSingleton<Humble>::Instance(), &older);
    harness.stepFrames(1);
    EXPECT_EQ(liveCount<Humble>(), 1u);
    EXPECT_EQ(&QSDK_PersistentHumbleSingleton<Humble>::Instance(), &newer);
}

TEST(QSDKPersistentHumbleSingleton, CopiesWokenInOneFrameBothStay)
{
    support::EngineHarness harness;
    // No frame passes between these spawns, so both carry the same time. Neither is older than the
    // other, and neither is removed.
    harness.spawn<Humble>();
    harness.spawn<Humble>();
    harness.stepFrames(1);
    EXPECT_EQ(liveCount<Humble>(), 2u);
}
