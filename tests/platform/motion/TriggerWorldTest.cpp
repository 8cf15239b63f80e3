// 2D trigger physics: box placement, enter and exit per fixed step, deactivation, reuse and handlers that
// despawn.
#include "tests/support/EngineHarness.h"

#include "platform/core/ComponentOf.h"
#include "platform/motion/BoxCollider.h"
#include "platform/motion/TriggerWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records the trigger hooks it receives, with the other collider's tag.
class TriggerProbe final : public ComponentOf<TriggerProbe> {
public:
    std::vector<std::string> events;
    // Runs after the event is recorded, so a handler that deactivates objects cannot lose the
    // entry that called it. When empty, the probe only records.
    std::function<void(Collider&)> onEnter;

protected:
    void onTriggerEnter(Collider& other) override
    {
        events.push_back("enter " + other.tag());
        if (onEnter)
            onEnter(other);
    }
    void onTriggerExit(Collider& other) override { events.push_back("exit " + other.tag()); }
};

// Borrowed pointers into one scene object; they must not be followed once that object has been
// destroyed or its scene has ended.
struct Body {
    GameObject* object { nullptr };
    BoxCollider* collider { nullptr };
    TriggerProbe* probe { nullptr };
};

// The tag is also the object's name, and it is what the other side's probe writes into its events.
// The box is centred on the position: the default size at (0, 0) spans -50 to 50 on both axes.
Body makeBody(std::string tag, Vector2 position, Vector2 size = { 100, 100 })
{
    auto object = GameObject::create(tag);
    object->setTag(tag);
    object->transform().setPosition({ position.x, position.y, 0 });
    Body body { &*object, &object->addComponent<BoxCollider>(), nullptr };
    body.collider->setSize(size);
    body.probe = &object->addComponent<TriggerProbe>();
    return body;
}

using Events = std::vector<std::string>;

} // namespace

TEST(TriggerWorld, PlacesBoxesByPositionOffsetAndLossyScale)
{
    support::EngineHarness harness;
    auto parent = GameObject::create("parent");
    parent->transform().setPosition({ 100, 50, 0 });
    parent->transform().setLocalScale({ 2, -1, 1 });
    auto child = GameObject::create("child");
    child->transform().setParent(&parent->transform(), KeepWorld::No);
    child->transform().setLocalPosition({ 10, 0, 0 });
    auto& box = child->addComponent<BoxCollider>();
    box.setSize({ 200, 300 });
    box.setOffset({ 0, 100 });
    // World position (120, 50); the offset and size scale by (2, -1): centre (120, -50).
    auto world = box.worldBox();
    // The width is 200 * 2 = 400, so x runs from 120 - 200 to 120 + 200. The negative y scale
    // flips the offset, but the height counts as 300, so y runs from -50 - 150 to -50 + 150 and
    // min stays below max.
    EXPECT_FLOAT_EQ(world.min.x, -80);
    EXPECT_FLOAT_EQ(world.max.x, 320);
    EXPECT_FLOAT_EQ(world.min.y, -200);
    EXPECT_FLOAT_EQ(world.max.y, 100);
}

TEST(TriggerWorld, EntersAndExitsInTheFixedStepOnly)
{
    support::EngineHarness harness;
    auto zone = makeBody("Activator", { 0, 0 });
    auto note = makeBody("Note", { 0, 300 });
    harness.stepFrames(3);
    EXPECT_TRUE(note.probe->events.empty());

    // The note now spans y 0 to 100 and overlaps the zone's -50 to 50, but the contact is found
    // only when a fixed step runs.
    note.object->transform().setPosition({ 0, 50 });
    harness.time().setTimeScale(0);
    harness.stepFrames(10);
    EXPECT_TRUE(note.probe->events.empty()) << "no fixed step runs at time scale 0";

    harness.time().setTimeScale(1);
    harness.stepFrames(3);
    EXPECT_EQ(note.probe->events, (Events { "enter Activator" }));
    EXPECT_EQ(zone.probe->events, (Events { "enter Note" }));
    EXPECT_TRUE(TriggerWorld::current().touching(*zone.collider, *note.collider));

    // Edges that only touch are apart.
    note.object->transform().setPosition({ 0, -100 });
    // The note spans y -150 to -50 here and shares just the edge at -50 with the zone, which ends
    // the contact.
    harness.stepFrames(3);
    EXPECT_EQ(note.probe->events, (Events { "enter Activator", "exit Activator" }));
    EXPECT_EQ(zone.probe->events, (Events { "enter Note", "exit Note" }));
    EXPECT_EQ(TriggerWorld::current().contactCount(), 0u);
}

TEST(TriggerWorld, DespawnedColliderLeavesWithoutAStaleExitWhenReused)
{
    // A collider that was deactivated hears no exit for its old contact, even when it is active
    // again before the next fixed step; the side that stayed active does. Reuse inside the zone
    // counts as a new contact, so the zone hears the exit first and then the enter.
    struct Case {
        char const* name;
        Vector2 reusedAt;
        Events noteAfter;
        Events zoneAfter;
    };
    Case const cases[] = {
        { "reused elsewhere: only the zone hears the exit", { 0, 1000 }, {}, { "exit Note" } },
        { "reused inside the zone: a fresh contact", { 0, 10 }, { "enter Activator" },
            { "exit Note", "enter Note" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto zone = makeBody("Activator", { 0, 0 });
        auto note = makeBody("Note", { 0, 0 });
        harness.stepFrames(3);
        // Drops the enters of the first contact, so that only events caused by the reuse are
        // compared.
        note.probe->events.clear();
        zone.probe->events.clear();

        // Despawn and reuse between two fixed steps, as a pool does within a frame.
        note.object->setActive(false);
        note.object->transform().setPosition({ c.reusedAt.x, c.reusedAt.y });
        note.object->setActive(true);
        harness.stepFrames(3);
        EXPECT_EQ(note.probe->events, c.noteAfter);
        EXPECT_EQ(zone.probe->events, c.zoneAfter);
    }
}

TEST(TriggerWorld, InactiveOrDestroyedSideEndsItsContacts)
{
    support::EngineHarness harness;
    auto zone = makeBody("Activator", { 0, 0 });
    // Left spans x -70 to 30 and Right -30 to 70, so they overlap each other as well as the zone.
    // This is where "enter Right" in Left's events comes from.
    auto left = makeBody("Left", { -20, 0 });
    auto right = makeBody("Right", { 20, 0 });
    harness.stepFrames(3);
    zone.probe->events.clear();

    left.object->setActive(false);
    right.object->destroy();
    harness.stepFrames(3);
    EXPECT_EQ(zone.probe->events, (Events { "exit Left", "exit Right" }));
    // Left's list was not cleared: it still holds the two enters, and nothing after them shows
    // that the deactivated side hears no exits.
    EXPECT_EQ(left.probe->events, (Events { "enter Activator", "enter Right" }));
    EXPECT_EQ(TriggerWorld::current().contactCount(), 0u);

    // A scene load takes the zone down without telling the collider that survives it.
    harness.engine().sceneRegistry().add("Empty", [] {});
    auto survivor = makeBody("Survivor", { 0, 0 });
    Component::dontDestroyOnLoad(*survivor.object);
    harness.stepFrames(3);
    survivor.probe->events.clear();
    // The load ends the zone's object, so after this only the survivor, which was marked to
    // outlive loads, may be looked at.
    harness.engine().loadScene("Empty");
    harness.stepFrames(3);
    EXPECT_TRUE(survivor.probe->events.empty());
    EXPECT_EQ(TriggerWorld::current().contactCount(), 0u);
}

TEST(TriggerWorld, HandlersMayDespawnObjectsInsideTheCallback)
{
    support::EngineHarness harness;
    auto zone = makeBody("Activator", { 0, 0 });
    auto first = makeBody("First", { 0, 500 });
    // This small box lies within First's, so the two are already in contact before they move.
    // Their enters come in the frames below and are cleared with the rest.
    auto second = makeBody("Second", { 0, 500 }, { 10, 10 });
    second.object->transform().setPosition({ 0, 520 });
    harness.stepFrames(3);
    zone.probe->events.clear();
    first.probe->events.clear();
    second.probe->events.clear();

    // The zone's first enter despawns both notes; the second note's enter is then dropped.
    zone.probe->onEnter = [&](Collider&) {
        first.object->setActive(false);
        second.object->setActive(false);
    };
    first.object->transform().setPosition({ 0, 0 });
    second.object->transform().setPosition({ 0, 0 });
    harness.stepFrames(3);
    // The zone had its enter before the handler ran, so an exit follows to match it. First is
    // inactive by the time its own enter would come, and the zone hears neither an enter nor an
    // exit for Second.
    EXPECT_EQ(zone.probe->events, (Events { "enter First", "exit First" }));
    EXPECT_TRUE(first.probe->events.empty());
    EXPECT_TRUE(second.probe->events.empty());
    EXPECT_EQ(TriggerWorld::current().contactCount(), 0u);
}
