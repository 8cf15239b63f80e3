// Tweens: local y moves, scale, fades, delays, easing, callbacks and kill, on scaled time.
#include "tests/support/EngineHarness.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/motion/TweenEngine.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

namespace {

// The reference stays usable after the local handle is gone, because the handle does not decide
// how long the object lives. The x of 5 and z of 1 let a test see whether a y move disturbs the
// other axes.
Transform& makeObject(float y = 0)
{
    auto object = GameObject::create("target");
    object->transform().setLocalPosition({ 5, y, 1 });
    return object->transform();
}

} // namespace

TEST(Tween, MovesLocalYToTargetLinearlyAndCompletesOnce)
{
    support::EngineHarness harness;
    auto& target = makeObject(0);
    int updates = 0;
    int completions = 0;
    auto tween = Tweens::moveLocalY(target, -300, 1).setEase(Ease::Linear);
    tween.onUpdate([&] { ++updates; }).onComplete([&] { ++completions; });

    // A frame lasts 1/60 s, so 30 frames are half of the one-second move and should cover half of
    // the -300.
    harness.stepFrames(30);
    EXPECT_NEAR(target.localPosition().y, -150, 0.01);
    EXPECT_EQ(target.localPosition().x, 5);
    EXPECT_EQ(target.localPosition().z, 1);
    EXPECT_EQ(completions, 0);

    harness.stepFrames(30);
    // The comparison is exact on purpose: a finished tween stands on its target, with no rounding
    // left from the steps. The 60 updates include the one in the final frame.
    EXPECT_EQ(target.localPosition().y, -300);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.isActive());

    harness.stepFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 60);
}

TEST(Tween, RelativeMoveCountsFromTheValueWhenItStarts)
{
    support::EngineHarness harness;
    auto& target = makeObject(0);
    // The move starts at 0.3 s and ends at 0.55 s. The height is set to 10 during the delay, so a
    // start value taken at creation would lead to 70 instead of 80.
    Tweens::moveLocalYBy(target, 70, 0.25f).setDelay(0.3f);
    harness.stepSeconds(0.1);
    target.setLocalPosition({ 0, 10, 0 });
    harness.stepSeconds(0.1);
    EXPECT_EQ(target.localPosition().y, 10);
    harness.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(target.localPosition().y, 80);
}

TEST(Tween, StandsStillAtTimeScaleZero)
{
    support::EngineHarness harness;
    auto& target = makeObject();
    bool completed = false;
    Tweens::scale(target, 2, 0.5f).setEase(Ease::Linear).onComplete([&] { completed = true; });
    // Fifteen frames are 0.25 s, half of the tween. The 3 s at time scale 0 must not count, and
    // the 0.3 s afterwards cover the half that remains.
    harness.stepFrames(15);
    auto halfway = target.localScale();
    harness.time().setTimeScale(0);
    harness.stepSeconds(3);
    EXPECT_EQ(target.localScale(), halfway);
    EXPECT_FALSE(completed);
    harness.time().setTimeScale(1);
    harness.stepSeconds(0.3);
    EXPECT_TRUE(completed);
    EXPECT_EQ(target.localScale(), (Vector3 { 2, 2, 2 }));
}

TEST(Tween, KillStopsItWithoutItsCompletion)
{
    support::EngineHarness harness;
    auto& target = makeObject(0);
    bool completed = false;
    auto tween = Tweens::moveLocalY(target, -100, 1).onComplete([&] { completed = true; });
    harness.stepFrames(10);
    float stopped = target.localPosition().y;
    tween.kill();
    harness.stepSeconds(2);
    EXPECT_EQ(target.localPosition().y, stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.isActive());
    // Killing again, or killing a default handle, does nothing.
    tween.kill();
    Tween {}.kill();
}

TEST(Tween, EndsQuietlyWhenItsTargetIsDestroyed)
{
    support::EngineHarness harness;
    auto& target = makeObject();
    // This handle can still be asked whether the object lives; the plain reference must not be
    // used once the frame has destroyed it.
    Ref<GameObject> object(target.gameObject());
    int updates = 0;
    bool completed = false;
    auto tween
        = Tweens::scale(target, 3, 1).onUpdate([&] { ++updates; }).onComplete([&] { completed = true; });
    // Destruction waits for the end of the frame, so the tween still moves in this one.
    object->destroy();
    harness.stepFrames(1);
    EXPECT_FALSE(object.alive());
    harness.stepSeconds(2);
    // The one update comes from the frame in which the object was destroyed. After that the tween
    // drops out, with neither a completion nor a logged error.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(harness.log().count(LogLevel::Error), 0u);
}

TEST(Tween, RunsOnInactiveObjectsAndSeveralAtOnceOnOneTarget)
{
    support::EngineHarness harness;
    auto& target = makeObject(0);
    auto& image = target.gameObject().addComponent<Image>();
    auto& group = target.gameObject().addComponent<CanvasGroup>();
    // Deactivating the object does not hold its tweens back. The four below change different
    // values, so they run side by side and none replaces another; all have ended after 0.6 s.
    target.gameObject().setActive(false);
    Tweens::moveLocalY(target, 40, 0.5f);
    Tweens::scale(target, 0, 0.5f);
    Tweens::fade(image, 0.25f, 0.5f);
    Tweens::fade(group, 0, 0.5f);
    harness.stepSeconds(0.6);
    EXPECT_EQ(target.localPosition().y, 40);
    EXPECT_EQ(target.localScale(), Vector3::zero());
    EXPECT_EQ(image.alpha(), 0.25f);
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_EQ(TweenEngine::current().activeCount(), 0u);
}

TEST(Tween, EasesByItsCurveOrTheDefaultSetting)
{
    struct Case {
        char const* name;
        std::optional<Ease> ease;
        Ease defaultEase;
        float expected; // Scale at half time, from 0 to 1.
    };
    // At half time, sine in gives 1 - cos(pi/4) = 0.29289, sine out sin(pi/4) = 0.70711 and quad
    // out 1 - 0.5 * 0.5 = 0.75. Cases with their own ease set a different default, so a default
    // that overrode it would show.
    Case const cases[] = {
        { "linear", Ease::Linear, Ease::QuadOut, 0.5f },
        { "sine in", Ease::SineIn, Ease::Linear, 0.29289f },
        { "sine out", Ease::SineOut, Ease::Linear, 0.70711f },
        { "default quad out", std::nullopt, Ease::QuadOut, 0.75f },
        { "default set to sine in", std::nullopt, Ease::SineIn, 0.29289f },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        // Each case starts with a new harness, and the default set by the case before must not
        // carry over into it.
        EXPECT_EQ(Tweens::defaultEase(), Ease::QuadOut);
        Tweens::setDefaultEase(c.defaultEase);
        auto& target = makeObject();
        target.setLocalScale(Vector3::zero());
        auto tween = Tweens::scale(target, 1, 1);
        if (c.ease)
            tween.setEase(*c.ease);
        harness.stepFrames(30);
        EXPECT_NEAR(target.localScale().x, c.expected, 1e-4);
        harness.stepFrames(30);
        EXPECT_EQ(target.localScale().x, 1);
    }
}

TEST(Tween, ChainsFromItsCompletionAndSurvivesFailingCallbacks)
{
    support::EngineHarness harness;
    auto& target = makeObject();
    // Grow, then shrink back from the completion, as a button pulse does.
    Tweens::scale(target, 1.2f, 0.1f).onComplete([&target] { Tweens::scale(target, 1, 0.1f); });
    auto& other = makeObject(0);
    // This callback throws at each update. The engine logs the failure and keeps stepping, so the
    // move still reaches 10 and the other tweens are not disturbed.
    Tweens::moveLocalY(other, 10, 0.1f).onUpdate([] { throw std::runtime_error("boom"); });
    harness.stepSeconds(0.1);
    // The completion has already created the shrink by now, but the new tween has not moved the
    // target yet. The 0.12 s that follow leave a little more than the 0.1 s it needs.
    EXPECT_FLOAT_EQ(target.localScale().x, 1.2f);
    harness.stepSeconds(0.12);
    EXPECT_FLOAT_EQ(target.localScale().x, 1);
    EXPECT_EQ(other.localPosition().y, 10);
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "A tween's update callback failed: boom"));
}
