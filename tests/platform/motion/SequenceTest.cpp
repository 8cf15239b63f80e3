// Tween sequences: insert times, appended steps, their callbacks, kill and refusals.
#include "tests/support/EngineHarness.h"

#include "platform/core/Log.h"
#include "platform/motion/TweenEngine.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The pointers borrow from an object in the scene. The last tween's callback sets despawned
// through a reference, so a Popup must stay where it is while its sequence can still run.
struct Popup {
    Transform* transform { nullptr };
    CanvasGroup* group { nullptr };
    bool despawned { false };
    Sequence sequence;
};

// A grade popup's animation: pop in, rise, sink back a little, fade and shrink away.
void showPopup(Popup& popup)
{
    auto object = GameObject::create("popup");
    popup.transform = &object->transform();
    popup.group = &object->addComponent<CanvasGroup>();
    // The tweens run from the current values to their targets, so alpha and scale have to be 0
    // beforehand for the popup to appear gradually.
    popup.group->setAlpha(0);
    popup.transform->setLocalScale(Vector3::zero());
    Transform& t = *popup.transform;
    popup.sequence = Tweens::sequence();
    // Insert times count from the start of the sequence, and tweens may overlap. The rise ends at
    // 0.25 s, before the sink starts at 0.3 s, so y goes from 0 to 70 and then to 30. The fade out
    // begins at 0.8 s, while the sink still runs until 0.9 s.
    popup.sequence.insert(0, Tweens::scale(t, 1, 0.15f).setEase(Ease::SineOut))
        .insert(0, Tweens::fade(*popup.group, 1, 0.15f))
        .insert(0, Tweens::moveLocalYBy(t, 70, 0.25f).setEase(Ease::SineOut))
        .insert(0.3f, Tweens::moveLocalYBy(t, -40, 0.6f).setEase(Ease::SineIn))
        .insert(0.8f, Tweens::fade(*popup.group, 0, 0.25f))
        .insert(1.25f, Tweens::scale(t, 0, 0.25f).onComplete([&popup] { popup.despawned = true; }));
}

} // namespace

TEST(Sequence, RunsInsertedTweensAtTheirTimes)
{
    support::EngineHarness harness;
    Popup popup;
    showPopup(popup);
    // The tween that ends last sets the duration: it starts at 1.25 s and takes 0.25 s.
    EXPECT_FLOAT_EQ(popup.sequence.duration(), 1.5f);

    harness.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(popup.transform->localScale().x, 1);
    EXPECT_FLOAT_EQ(popup.group->alpha(), 1);
    EXPECT_FLOAT_EQ(popup.transform->localPosition().y, 70);

    harness.stepSeconds(0.8); // 1.05 s
    EXPECT_FLOAT_EQ(popup.transform->localPosition().y, 30);
    EXPECT_FLOAT_EQ(popup.group->alpha(), 0);
    EXPECT_FLOAT_EQ(popup.transform->localScale().x, 1);
    EXPECT_FALSE(popup.despawned);

    // The final shrink ends at 1.5 s, so its completion must not have run at 1.48 s but must have
    // by 1.51 s.
    harness.stepSeconds(0.43); // 1.48 s
    EXPECT_FALSE(popup.despawned);
    harness.stepSeconds(0.03);
    EXPECT_TRUE(popup.despawned);
    EXPECT_EQ(popup.transform->localScale(), Vector3::zero());
    EXPECT_FALSE(popup.sequence.isActive());
}

TEST(Sequence, StandsStillWhilePausedAndFinishesAfterTheResume)
{
    support::EngineHarness harness;
    Popup popup;
    showPopup(popup);
    // Half a second falls inside the sink, so y would change if the pause did not hold. The 1.02 s
    // after the pause bring the scaled time to 1.52 s, just past the duration.
    harness.stepSeconds(0.5);
    harness.time().setTimeScale(0);
    auto y = popup.transform->localPosition().y;
    harness.stepSeconds(5);
    EXPECT_EQ(popup.transform->localPosition().y, y);
    EXPECT_FALSE(popup.despawned);
    harness.time().setTimeScale(1);
    harness.stepSeconds(1.02);
    EXPECT_TRUE(popup.despawned);
}

TEST(Sequence, AppendedStepsRunInTurnWithTheirOwnUpdates)
{
    support::EngineHarness harness;
    auto object = GameObject::create("button child");
    auto& t = object->transform();
    std::vector<std::string> sprites;
    auto sequence = Tweens::sequence();
    sequence.append(Tweens::scale(t, 1.2f, 0.1f).onUpdate([&] { sprites.push_back("click"); }))
        .append(Tweens::scale(t, 1, 0.1f).onUpdate([&] { sprites.push_back("normal"); }));
    EXPECT_FLOAT_EQ(sequence.duration(), 0.2f);

    harness.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.2f);
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites.back(), "click");
    harness.stepSeconds(0.12);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);
    EXPECT_EQ(sprites.back(), "normal");
    // Six frames of 1/60 s fill the first 0.1 s. Counting after the second step also shows that
    // the first step's callback stops with its own tween.
    EXPECT_EQ(std::count(sprites.begin(), sprites.end(), "click"), 6);

    // One long step still runs both in order: the second starts from the first one's end.
    auto second = GameObject::create("second");
    auto again = Tweens::sequence();
    again.append(Tweens::moveLocalYBy(second->transform(), 10, 0.1f))
        .append(Tweens::moveLocalYBy(second->transform(), 5, 0.1f));
    // Steps the engine directly by one second, far past both 0.1 s moves, so the height must be 10
    // + 5.
    TweenEngine::current().step(1);
    EXPECT_FLOAT_EQ(second->transform().localPosition().y, 15);
}

TEST(Sequence, KillStopsItsTweensAndStartedTweensAreRefused)
{
    support::EngineHarness harness;
    auto object = GameObject::create("target");
    auto& t = object->transform();
    bool completed = false;
    auto inner = Tweens::moveLocalY(t, 100, 1).onComplete([&] { completed = true; });
    auto sequence = Tweens::sequence();
    sequence.insert(0, inner);
    harness.stepSeconds(0.2);
    // The kill also ends the tween inside: it goes inactive, y stays where it was, and its
    // completion does not run.
    sequence.kill();
    EXPECT_FALSE(inner.isActive());
    auto y = t.localPosition().y;
    harness.stepSeconds(1);
    EXPECT_EQ(t.localPosition().y, y);
    EXPECT_FALSE(completed);

    auto running = Tweens::scale(t, 2, 1);
    // One frame is enough to start the tween on its own, after which the sequence refuses it. The
    // sequence stays empty, with duration 0, and the tween goes on alone to its target.
    harness.stepFrames(1);
    auto late = Tweens::sequence();
    late.insert(0, running);
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "A tween was not put into the sequence"));
    EXPECT_FLOAT_EQ(late.duration(), 0);
    harness.stepSeconds(1.1);
    EXPECT_FLOAT_EQ(t.localScale().x, 2);
}
