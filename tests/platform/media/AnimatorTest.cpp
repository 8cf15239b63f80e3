/*
 * Checks how an animator moves between the named states of its controller and how far it is into
 * the current one. A state is entered directly with play or chosen by the value of an integer
 * parameter, and normalizedTime then runs from 0 to 1 over the state's length as the harness steps
 * the clock. Attaching a controller enters its first state at once, before any frame. The last
 * test follows the same clock through to the sprite shown by a renderer on the same object.
 */
#include "platform/media/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/media/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;

namespace {

// The states give a name, a length in seconds, whether to loop, and their sprites. "idle" comes
// first and is therefore the starting state. "anim" has no parameter value, so only play can reach
// it.
std::shared_ptr<AnimatorController> singingController()
{
    auto controller = std::make_shared<AnimatorController>();
    controller->addState({ "idle", 1, true, {} });
    controller->addState({ "left", 0.5f, false, {} });
    controller->addState({ "anim", 1, false, {} });
    controller->addIntegerSelect("direct", 0, "idle");
    controller->addIntegerSelect("direct", 1, "left");
    return controller;
}

} // namespace

TEST(Animator, PlayingAStateRestartsItEvenWhenPlaying)
{
    support::EngineHarness harness;
    auto& animator = GameObject::create("Effect")->addComponent<Animator>();
    animator.setController(singingController());
    animator.play("anim", 0, 0);
    harness.stepSeconds(0.5);
    EXPECT_EQ(animator.currentStateName(), "anim");
    // Half a second of a one-second state gives 0.5; the tolerance covers rounding to whole
    // frames.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.05f);
    auto const entries = animator.stateEntries();

    animator.play("anim", 0, 0);
    EXPECT_EQ(animator.normalizedTime(), 0);
    // The entry count shows that the state was really entered again, not merely set back to time
    // 0.
    EXPECT_EQ(animator.stateEntries(), entries + 1);

    // The third argument is the starting point as a share of the state's length, so 0.25 starts a
    // quarter of the way in.
    animator.play("anim", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
}

TEST(Animator, IntegerParametersSelectStatesOnce)
{
    support::EngineHarness harness;
    auto& animator = GameObject::create("Singer")->addComponent<Animator>();
    animator.setController(singingController());
    EXPECT_EQ(animator.currentStateName(), "idle");

    animator.setInteger("direct", 1);
    EXPECT_EQ(animator.getInteger("direct"), 1);
    EXPECT_EQ(animator.currentStateName(), "left");
    harness.stepSeconds(0.2);
    // 0.2 s into a 0.5 s state is about 0.4. A restart would put it back to 0, so the exact
    // comparison below would notice.
    float const into = animator.normalizedTime();
    animator.setInteger("direct", 1); // Already there: no restart.
    EXPECT_EQ(animator.normalizedTime(), into);

    animator.setInteger("direct", 5); // Selects nothing: stays.
    EXPECT_EQ(animator.currentStateName(), "left");
    // A parameter that was never set reads as 0.
    EXPECT_EQ(animator.getInteger("never set"), 0);
}

TEST(Animator, IsHarmlessOnAnInactiveObjectAndStandsStillAtTimeScaleZero)
{
    support::EngineHarness harness;
    auto object = GameObject::create("Opponent");
    auto& animator = object->addComponent<Animator>();
    animator.setController(singingController());
    object->setActive(false);
    // Both calls are accepted while the object is inactive, and the later play decides the state.
    animator.setInteger("direct", 1);
    animator.play("anim");
    harness.stepSeconds(0.5);
    EXPECT_EQ(animator.currentStateName(), "anim");
    EXPECT_EQ(animator.normalizedTime(), 0); // Inactive: no time passes.

    object->setActive(true);
    // The object is active again, so only the time scale holds the animation still now.
    platform::Time::setTimeScale(0);
    harness.stepSeconds(0.5);
    EXPECT_EQ(animator.normalizedTime(), 0);
    // The time scale is a static setting and would otherwise carry over into whatever runs next.
    platform::Time::setTimeScale(1);

    platform::LogCapture log;
    // An unknown name leaves the current state alone and logs a warning.
    animator.play("missing");
    EXPECT_EQ(animator.currentStateName(), "anim");
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no state \"missing\""));
}

TEST(Animator, ShowsSpriteFramesOnItsObject)
{
    support::EngineHarness harness;
    auto a = std::make_shared<platform::Sprite>("a", platform::Vector2 { 4, 4 });
    auto b = std::make_shared<platform::Sprite>("b", platform::Vector2 { 4, 4 });
    auto controller = std::make_shared<AnimatorController>();
    // Two sprites share a looping state of one second, so each is shown for half a second.
    controller->addState({ "walk", 1, true, { a, b } });
    auto object = GameObject::create("Walker");
    auto& renderer = object->addComponent<platform::SpriteRenderer>();
    object->addComponent<Animator>().setController(controller);
    // The first sprite is on the renderer as soon as the controller is set, without a frame.
    EXPECT_EQ(renderer.sprite(), a);
    harness.stepSeconds(0.6);
    EXPECT_EQ(renderer.sprite(), b);
    // 0.6 s falls in the second half and shows b; 1.1 s in total wraps round to 0.1 s and shows a
    // again.
    harness.stepSeconds(0.5);
    EXPECT_EQ(renderer.sprite(), a);
}
