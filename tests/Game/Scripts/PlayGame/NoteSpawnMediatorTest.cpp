/*
 * Checks how a chart turns into moving notes: the static rules for tail length, speed and lead
 * time, then the release of notes into their lanes. The release tests build the small spawner
 * below on a running engine, step one frame, hand over a chart with SetData and begin with
 * StartSpawn. From there they step frames and read the pool's counts, the signal log and the
 * mediator's own progress. Times in the chart are in milliseconds, while the scroll's duration is
 * in seconds.
 */
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "platform/motion/SpawnPool.h"
#include "tests/Game/Scripts/PlayGame/NoteRig.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The spawner, its pool and four lanes, each lane at its own x with its spawn point at local y 0.
struct Spawner {
    NoteSpawnMediator* mediator { nullptr };
    NotePool* notePool { nullptr };
    platform::SpawnPool* pool { nullptr };
    std::vector<platform::Transform*> lanes;

    // Needs a live harness, since it creates engine objects. Tests therefore declare the harness
    // before the spawner.
    Spawner()
    {
        auto& object = *platform::GameObject::create("NoteSpawner");
        pool = &object.addComponent<platform::SpawnPool>();
        auto& original = *platform::GameObject::create("NoteItem");
        // The template is made inactive before it gets its components, so it does not act as a
        // note of its own.
        original.setActive(false);
        rig::makeNote(original);
        pool->setOriginal(original);
        notePool = &object.addComponent<NotePool>();
        notePool->pool = *pool;
        mediator = &object.addComponent<NoteSpawnMediator>();
        for (int lane = 0; lane < 4; ++lane) {
            auto& parent = *platform::GameObject::create("Lane");
            parent.transform().setLocalPosition({ 300.0f * lane, 1000, 0 });
            auto& point = *platform::GameObject::create("SpawnPoint");
            point.transform().setParent(&parent.transform(), platform::KeepWorld::No);
            lanes.push_back(&parent.transform());
            // Both lists are indexed by a note's lane, so each lane adds one entry to each, in the
            // same order.
            notePool->listParent.emplace_back(parent.transform());
            mediator->listSpawnTransforms.emplace_back(point.transform());
        }
    }
};

} // namespace

// A scroll covers three screen heights in 5000 ms, so at height 2208 the speed is 1.3248 units per
// ms. A sustain of 500 ms spans 662.4 units, and the tail is 100 less: 562.4, or 424.52 ms of
// hold. The amount taken off grows with the height, which keeps the hold time equal on taller
// screens. At 150 ms the same sum would leave 98.72, yet such a short rest must become a tap.
TEST(NoteSpawnMediator, TailRuleShortensTheSustainAndCapsIt)
{
    struct Case {
        char const* name;
        int width;
        int height;
        float sustain;
        float tail;
        float hold;
    };
    Case const cases[] = {
        { "500 ms at H 2208", 1080, 1920, 500, 562.4f, 424.52f },
        { "500 ms on a taller screen holds as long", 1080, 2400, 500, 703.0f, 424.52f },
        { "short sustain is a tap note", 1080, 1920, 150, 0, 0 },
        { "no sustain", 1080, 1920, 0, 0, 0 },
        { "negative sustain", 1080, 1920, -300, 0, 0 },
        { "huge sustain is capped at H", 1080, 1920, 1e30f, 2208, 5000.0f / 3 },
    };
    support::EngineHarness harness;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        harness.backend().setScreenSize(c.width, c.height);
        harness.stepFrames(1);
        float const tail = NoteSpawnMediator::TailLength(c.sustain);
        EXPECT_NEAR(tail, c.tail, 0.01f);
        EXPECT_NEAR(tail / NoteSpawnMediator::ScrollSpeed(), c.hold, 0.01f);
    }
    harness.backend().setScreenSize(1080, 1920);
    harness.stepFrames(1);
    // The way from the spawn point to the hit line is 2208 - 200 = 2008 units, and 2008 / 1.3248 =
    // 1515.7 ms.
    EXPECT_NEAR(NoteSpawnMediator::LeadTime(), 1515.7f, 0.05f);
}

TEST(NoteSpawnMediator, ReleasesAtMostOneDueNotePerFrameInListOrder)
{
    support::EngineHarness harness;
    auto& log = harness.spawn<rig::SignalLog>();
    log.listen();
    Spawner spawner;
    harness.stepFrames(1);
    // Three notes share time 0 and are due together, with lanes out of order to show that the list
    // decides the sequence. The fourth keeps the spawner waiting.
    spawner.mediator->SetData({ { 0, 2, 0, true }, { 0, 0, 0, false }, { 0, 1, 0, true }, { 5000, 3, 0, true } });
    spawner.mediator->StartSpawn(100);

    std::vector<std::size_t> spawnedPerFrame;
    for (int frame = 0; frame < 3; ++frame) {
        harness.stepFrames(1);
        spawnedPerFrame.push_back(spawner.pool->spawnedCount());
    }
    EXPECT_EQ(spawnedPerFrame, (std::vector<std::size_t> { 1, 2, 3 }));
    // The opponent's note announces nothing.
    EXPECT_EQ(log.lines, (std::vector<std::string> { "Add 2", "Add 1" }));
    EXPECT_TRUE(spawner.mediator->startSpawn);
    // noteIdx is the index of the next note to release, here the one at 5000 ms.
    EXPECT_EQ(spawner.mediator->noteIdx, 3);

    harness.stepSeconds(5);
    EXPECT_EQ(log.lines.back(), "Add 3");
    EXPECT_FALSE(spawner.mediator->startSpawn);
}

TEST(NoteSpawnMediator, NoteSpawnsAtItsLaneAndReturnsToThePoolAfterItsScroll)
{
    support::EngineHarness harness;
    Spawner spawner;
    harness.stepFrames(1);
    spawner.mediator->SetData({ { 0, 1, 500, true } });
    EXPECT_FLOAT_EQ(spawner.mediator->moveDuration, 5);
    spawner.mediator->StartSpawn(0);
    harness.stepFrames(1);
    ASSERT_EQ(spawner.pool->spawnedCount(), 1u);
    auto* note = spawner.lanes[1]->gameObject().getComponentInChildren<NoteItem>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->type, NoteType::LONG);
    // A note's duration is its hold time in milliseconds, about 424.5 at height 2208, not the
    // sustain of 500 from the chart.
    EXPECT_NEAR(note->duration, NoteSpawnMediator::TailLength(500) / NoteSpawnMediator::ScrollSpeed(), 0.01f);
    EXPECT_FLOAT_EQ(note->transform().position().x, 300);
    EXPECT_LT(note->transform().localPosition().y, 0); // Already on its way down.

    // Just past the 5 s scroll, whose completion hands the note back to the pool.
    harness.stepSeconds(5.1);
    EXPECT_EQ(spawner.pool->spawnedCount(), 0u);
    EXPECT_EQ(spawner.pool->waitingCount(), 1u);
}

TEST(NoteSpawnMediator, ReleasesNothingWithoutNotes)
{
    struct Case {
        char const* name;
        bool stopAfterStart;
        std::vector<Note> notes;
    };
    Case const cases[] = {
        { "empty chart", false, {} },
        { "stopped", true, { { 0, 0, 0, true } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps the error count and the pool from carrying over.
        support::EngineHarness harness;
        Spawner spawner;
        harness.stepFrames(1);
        spawner.mediator->SetData(c.notes);
        spawner.mediator->StartSpawn(0);
        // The note of this case is due at once, so only the stop can keep it from being released.
        if (c.stopAfterStart)
            spawner.mediator->StopSpawn();
        harness.stepFrames(5);
        EXPECT_EQ(spawner.pool->spawnedCount(), 0u);
        EXPECT_FALSE(spawner.mediator->startSpawn);
        EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);
    }
}

TEST(NoteSpawnMediator, ExtremeChartValuesNeverCrash)
{
    support::EngineHarness harness;
    Spawner spawner;
    harness.stepFrames(1);
    float const huge = std::numeric_limits<float>::max();
    spawner.mediator->SetData({
        { -1e9f, 0, huge, true }, // Long overdue, with a sustain past any screen.
        { 0, 1, -huge, true }, // Negative sustain: a tap note.
        { 0, 9, 0, true }, // No such lane: skipped with an error.
        { huge, 2, 0, true }, // Never due.
    });
    spawner.mediator->StartSpawn(0);
    // With at most one release per frame, four frames are enough to get past the first three
    // entries.
    harness.stepFrames(4);
    EXPECT_EQ(spawner.pool->spawnedCount(), 2u);
    // Exactly one error shows that the bad lane is passed over once and not tried again each
    // frame.
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
    auto* longNote = spawner.lanes[0]->gameObject().getComponentInChildren<NoteItem>();
    ASSERT_NE(longNote, nullptr);
    // The tail is capped at one screen height, and the collider adds its usual 100.
    EXPECT_FLOAT_EQ(longNote->getComponent<platform::BoxCollider>()->size().y, GameParameter::GetScreeHeight() + 100);
    EXPECT_TRUE(spawner.mediator->startSpawn); // Still waiting for the last one.
    EXPECT_EQ(spawner.mediator->noteIdx, 3);
}
