// A hit effect: "anim" from its start on the lane's animator, again on every call.
#include "Game/Scripts/EffectMediator.h"

#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

// Checks that a hit effect plays on the requested lane alone and starts over on every call. Lanes
// are found by their position in the effect's list, which here holds three animated objects and
// one empty entry. The animators share one controller, yet each keeps its own state.
TEST(EffectMediator, ShowEffectRestartsTheLanesAnimation)
{
    support::EngineHarness harness;
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->addState({ "idle", 1, true, {} });
    controller->addState({ "anim", 0.3f, false, {} });
    auto& effect = harness.spawn<EffectMediator>();
    std::vector<platform::Animator*> lanes;
    for (int lane = 0; lane < 3; ++lane) {
        auto object = platform::GameObject::create("Lane" + std::to_string(lane));
        lanes.push_back(&object->addComponent<platform::Animator>());
        lanes.back()->setController(controller);
        effect.listEffect.emplace_back(*object);
    }
    // Lane 3 has no animator object at all.
    effect.listEffect.emplace_back();

    effect.ShowEffect(1);
    EXPECT_EQ(lanes[1]->currentStateName(), "anim");
    EXPECT_EQ(lanes[0]->currentStateName(), "idle");
    harness.stepSeconds(0.2);
    // Read while "anim" is still playing, 0.2 into its 0.3 seconds, so the extra entry below
    // proves a restart.
    auto const entries = lanes[1]->stateEntries();
    effect.ShowEffect(1);
    EXPECT_EQ(lanes[1]->stateEntries(), entries + 1);
    EXPECT_FLOAT_EQ(lanes[1]->normalizedTime(), 0);

    // The list has entries 0 to 3, so -1 and 4 lie just outside it and 3 is the empty one. All
    // three calls must pass without logging an error.
    for (int lane : { -1, 3, 4 })
        effect.ShowEffect(lane);
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 0u);
}
