// tests/Umbo/Animation/SimpleAnimationTest.cpp
#include "Umbo/Animation/SimpleAnimation.h"

#include "Umbo/Animation/ImageAnimation.h"
#include "Umbo/Animation/MeshAnimation.h"
#include "Umbo/Animation/SpriteAnimation.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each frame is a separate object, so the one on display can be told by comparing pointers.
std::vector<std::shared_ptr<platform::Sprite>> makeFrames(int count)
{
    std::vector<std::shared_ptr<platform::Sprite>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(
            std::make_shared<platform::Sprite>("f" + std::to_string(i), platform::Vector2 { 4, 4 }));
    return frames;
}

// A sprite animation on an inactive object, configured, then enabled by activating it.
struct Flipbook {
    // The settings have to be in place before activation, because enabling starts playback. The
    // completion handler captures this object, so a Flipbook must not be moved.
    Flipbook(int frames, int frameRate, bool loop = false, bool reverse = false)
    {
        object = platform::GameObject::create("Flipbook");
        object->setActive(false);
        renderer = object->addComponent<platform::SpriteRenderer>();
        animation = &object->addComponent<Umbo::SpriteAnimation>();
        animation->Frames = makeFrames(frames);
        animation->frameRate = frameRate;
        animation->Loop = loop;
        animation->Reverse = reverse;
        animation->OnComplete([this] { ++completions; });
        object->setActive(true);
    }

    // The index of the frame on display, -1 for none.
    int shown() const
    {
        // Enabling draws nothing by itself, so the result is -1 until the first step.
        auto const& sprite = renderer->sprite();
        for (std::size_t i = 0; i < animation->Frames.size(); ++i)
            if (animation->Frames[i] == sprite)
                return static_cast<int>(i);
        return -1;
    }

    platform::Ref<platform::GameObject> object;
    platform::Ref<platform::SpriteRenderer> renderer;
    Umbo::SpriteAnimation* animation { nullptr };
    int completions { 0 };
};

// At 25 frames a second on the harness's 60 Hz display, a step comes every third displayed frame
// (0.05 s ≥ 0.04 s), with margin against the float clock.
constexpr int rate = 25;
// Two frames last 0.033 s and are too short. The time beyond 0.04 s is not carried over: twelve
// frames are 0.2 s, enough for five periods, yet the tests expect four steps.
constexpr int framesPerStep = 3;

// The frame shown after each of `steps` steps.
std::vector<int> record(support::EngineHarness& harness, Flipbook& book, int steps)
{
    // Call this right after a step or a start, so that each sample falls on the frame in which a
    // step is due.
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
        harness.stepFrames(framesPerStep);
        seen.push_back(book.shown());
    }
    return seen;
}

} // namespace

TEST(SimpleAnimation, StepsAtItsRateAndStopsOrLoopsAtTheEndFrames)
{
    struct Case {
        char const* name;
        int frames;
        bool loop;
        bool reverse;
        // The frame on display after each of four steps. The two fields below describe the state
        // after the fourth.
        std::vector<int> shown;
        int completions;
        bool playing;
    };
    // Playback starts on an end frame that is not drawn, so three frames forward begin with 1, and
    // in reverse they go from 2 to 1. A loop completes both on reaching its end and on wrapping:
    // 1, 2, 0, 1 gives two completions, and with two frames each step is one or the other, giving
    // four. Without a loop the first arrival stops it, and later steps add nothing.
    Case const cases[] = {
        { "forward stops on the last frame", 3, false, false, { 1, 2, 2, 2 }, 1, false },
        { "loop completes on the last and on wrapping", 3, true, false, { 1, 2, 0, 1 }, 2, true },
        { "reverse stops on the first frame", 3, false, true, { 1, 0, 0, 0 }, 1, false },
        { "reverse loop wraps to the last", 3, true, true, { 1, 0, 2, 1 }, 2, true },
        { "single frame completes at the first step", 1, false, false, { 0, 0, 0, 0 }, 1, false },
        { "two frames complete every step", 2, true, false, { 1, 0, 1, 0 }, 4, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        Flipbook book(c.frames, rate, c.loop, c.reverse);
        // One frame short of the first step, which pins down the moment as well as the order.
        harness.stepFrames(framesPerStep - 1);
        EXPECT_EQ(book.shown(), -1);
        harness.stepFrames(1);
        EXPECT_EQ(book.shown(), c.shown[0]);
        // The first step has been taken above, so three of the four remain.
        EXPECT_EQ(record(harness, book, 3), std::vector<int>(c.shown.begin() + 1, c.shown.end()));
        EXPECT_EQ(book.completions, c.completions);
        EXPECT_EQ(book.animation->playing(), c.playing);
    }
}

// Two separate engines: the first shows that playback runs on unscaled time, the second that a
// rate of 0 means waiting and not an endless run of steps.
TEST(SimpleAnimation, KeepsItsPaceAtTimeScaleZeroAndNeverStepsAtRateZero)
{
    {
        support::EngineHarness harness;
        harness.time().setTimeScale(0);
        Flipbook book(4, rate);
        EXPECT_EQ(record(harness, book, 2), (std::vector<int> { 1, 2 }));
    }
    {
        support::EngineHarness harness;
        Flipbook book(4, 0);
        EXPECT_EQ(record(harness, book, 3), (std::vector<int> { -1, -1, -1 }));
        // It still counts as playing, although no frame has been shown.
        EXPECT_TRUE(book.animation->playing());
    }
}

TEST(SimpleAnimation, StopResetsWhilePauseKeepsTheFrame)
{
    support::EngineHarness harness;
    Flipbook book(5, rate, true);
    // Three steps from the undrawn frame 0 lead to frame 3.
    record(harness, book, 3);
    EXPECT_EQ(book.shown(), 3);
    book.animation->Pause();
    record(harness, book, 3);
    EXPECT_EQ(book.shown(), 3);
    // Play keeps the step clock: after a long pause the next displayed frame steps.
    book.animation->Play();
    harness.stepFrames(1);
    EXPECT_EQ(book.shown(), 4);
    book.animation->Stop();
    EXPECT_FALSE(book.animation->playing());
    // Stop resets the position but leaves the last picture on display. The reset shows only after
    // Play, when the next step draws frame 1 and not frame 0.
    EXPECT_EQ(book.shown(), 4);
    book.animation->Play();
    EXPECT_EQ(record(harness, book, 1), (std::vector<int> { 1 }));
}

TEST(SimpleAnimation, RestartFromTheCompletionCallbackShowsTheResetFrameAndStaysStopped)
{
    support::EngineHarness harness;
    Flipbook book(3, rate, false, true);
    int restarts = 0;
    book.animation->OnRestart([&] { ++restarts; });
    // Restarts from inside the step that completes. In reverse the frames are 1, then 0, which
    // completes; the restart shows frame 2 again. The animation still ends up stopped, so the
    // third step changes nothing and there is no second restart.
    book.animation->OnComplete([&] { book.animation->Restart(); });
    record(harness, book, 3);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(book.shown(), 2);
    EXPECT_FALSE(book.animation->playing());
}

TEST(SimpleAnimation, EnableWithoutPlayOnEnableStaysStopped)
{
    support::EngineHarness harness;
    auto object = platform::GameObject::create("Still");
    object->setActive(false);
    // Added before its image, so the image has to be looked up later than at this point.
    auto& animation = object->addComponent<Umbo::ImageAnimation>();
    object->addComponent<platform::Image>();
    animation.Frames = makeFrames(3);
    animation.frameRate = rate;
    // Set while the object is inactive, since it is read when the object is activated.
    animation.playOnEnable = false;
    object->setActive(true);
    harness.stepFrames(framesPerStep * 2);
    EXPECT_FALSE(animation.playing());
    EXPECT_EQ(animation.Image()->sprite(), nullptr);
    animation.Play();
    // One frame is enough, because the time for a step ran out long ago while the animation was
    // stopped.
    harness.stepFrames(1);
    EXPECT_EQ(animation.Image()->sprite(), animation.Frames[1]);
}

// A mesh has no sprite to set, so the frame's texture goes into the material instead.
TEST(SimpleAnimation, MeshShowsTheWholeTextureOfTheFrame)
{
    support::EngineHarness harness;
    auto object = platform::GameObject::create("Mesh");
    object->setActive(false);
    auto& renderer = object->addComponent<platform::MeshRenderer>();
    auto& animation = object->addComponent<Umbo::MeshAnimation>();
    animation.Frames = makeFrames(3);
    animation.frameRate = rate;
    object->setActive(true);
    harness.stepFrames(framesPerStep);
    EXPECT_EQ(renderer.material().mainTexture(), animation.Frames[1]->texture());
}

// Two incomplete set-ups run side by side for the time of two steps: one has no frames, the other
// has frames but no image to draw them on.
TEST(SimpleAnimation, EmptyListOrMissingRendererNeverFails)
{
    support::EngineHarness harness;
    auto empty = platform::GameObject::create("Empty");
    auto& idle = empty->addComponent<Umbo::SpriteAnimation>();
    idle.frameRate = rate;
    auto bare = platform::GameObject::create("Bare");
    auto& lonely = bare->addComponent<Umbo::ImageAnimation>();
    lonely.frameRate = rate;
    lonely.Loop = true;
    lonely.Frames = makeFrames(2);
    harness.stepFrames(framesPerStep * 2);
    EXPECT_EQ(idle.frame(), 0);
    EXPECT_TRUE(idle.playing());
    EXPECT_EQ(lonely.frame(), 0);
    // One message for six frames: the missing image is reported once and not again at the second
    // step.
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "has no UI image"));
}
