// Notes on the real lanes of "GameScene": frames with 200 notes scrolling through the zones, and
// frames that spawn and despawn 200 notes each through the pool.
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "content/ContentSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/motion/SpawnPool.h"
#include "tests/support/EngineHarness.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int notesPerFrame = 200;

// The loaded scene and the pointers into it, built before the timed loop starts. The pointers own
// nothing and are good only as long as the harness.
struct Round {
    support::EngineHarness harness;
    NoteSpawnMediator* spawner { nullptr };
    NotePool* pool { nullptr };

    Round()
    {
        content::ContentSetup::configure(harness.engine());
        platform::Scenes::load("GameScene");
        harness.stepFrames(1);
        // The callback answers false even for a match, since two different names are to be
        // switched on.
        platform::GameObject::forEachLoaded([](platform::GameObject& object) {
            if (object.name() == "PlayScreen" || object.name() == "PlayGame")
                object.setActive(true);
            return false;
        });
        spawner = platform::Component::findObjectOfType<NoteSpawnMediator>();
        pool = spawner->getComponent<NotePool>();
        // Fills the pool up front so that creating the first 200 notes is not measured.
        spawner->getComponent<platform::SpawnPool>()->prewarm(notesPerFrame);
    }

    // Varies the notes by index: 6 gives lane 2, a true flag and 300, while 7 gives lane 3, false
    // and 0. May return null, which both callers check.
    NoteItem* spawn(int index)
    {
        int const lane = index % 4;
        auto position = spawner->listSpawnTransforms[lane]->position();
        return pool->SpawnNote(lane, index % 2 == 0, index % 3 == 0 ? 300.0f : 0.0f, position, 0);
    }
};

void scrollTwoHundredNotes(benchmark::State& state)
{
    Round round;
    for (int i = 0; i < notesPerFrame; ++i) {
        if (auto* note = round.spawn(i))
            note->Move(1e6f, {}); // Slow enough to stay on screen for the whole run.
    }
    for (auto _ : state)
        round.harness.stepFrames(1);
    state.counters["notes"] = notesPerFrame;
}

void spawnAndDespawnTwoHundredNotes(benchmark::State& state)
{
    Round round;
    // Declared outside the loop so that clear() keeps its storage and later iterations do not
    // allocate again.
    std::vector<NoteItem*> live;
    for (auto _ : state) {
        live.clear();
        for (int i = 0; i < notesPerFrame; ++i) {
            if (auto* note = round.spawn(i)) {
                note->Move(5, {});
                live.push_back(note);
            }
        }
        // One frame passes between spawning and despawning, so its cost is part of each measured
        // iteration.
        round.harness.stepFrames(1);
        for (auto* note : live)
            round.pool->Despawn(*note);
    }
    state.counters["notes"] = notesPerFrame;
}

} // namespace

BENCHMARK(scrollTwoHundredNotes)->Unit(benchmark::kMicrosecond);
BENCHMARK(spawnAndDespawnTwoHundredNotes)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
