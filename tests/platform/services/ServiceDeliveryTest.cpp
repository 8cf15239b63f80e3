/*
 * Checks when ServiceDelivery runs an answer: in a later frame once its delay is over, in order of
 * due time, and not at all after a cancel or without a bound queue. The loop binds its own queue
 * and clock, so delays pass only as its frames run.
 */
#include "ServiceTestLoop.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ServiceDelivery;
using servicetest::ServiceTestLoop;

TEST(ServiceDelivery, RunsInALaterFrameOnceItsDelayIsOver)
{
    struct Case {
        char const* name;
        double delaySeconds;
        int framesBeforeRun; // Frames that pass without the answer.
    };
    // The answer runs in the frame that reaches its due time: 0.5 s is 30 frames, so 29 pass
    // without it and the 30th runs it. Without a delay the very first frame does, so none pass.
    constexpr Case cases[] = {
        { "no delay still waits for the next frame", 0, 0 },
        { "a negative delay counts as none", -3, 0 },
        { "three frames of delay", 3 * ServiceTestLoop::frameSeconds, 2 },
        { "half a second", 0.5, 29 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        bool ran = false;
        ServiceDelivery::deliver(c.delaySeconds, [&] { ran = true; });
        EXPECT_FALSE(ran);
        loop.frames(c.framesBeforeRun);
        EXPECT_FALSE(ran);
        loop.frame();
        EXPECT_TRUE(ran);
    }
}

TEST(ServiceDelivery, AnswersDueTogetherKeepTheirOrder)
{
    ServiceTestLoop loop;
    std::vector<std::string> order;
    ServiceDelivery::deliver(0.2, [&] { order.push_back("first"); });
    ServiceDelivery::deliver(0.2, [&] { order.push_back("second"); });
    // Added last but due first. The due time decides, and the order of adding settles only the tie
    // at 0.2 s.
    ServiceDelivery::deliver(0.1, [&] { order.push_back("earlier"); });
    loop.seconds(1);
    EXPECT_EQ(order, (std::vector<std::string> { "earlier", "first", "second" }));
}

TEST(ServiceDelivery, CancelledAndUnboundAnswersNeverRun)
{
    ServiceTestLoop loop;
    bool ran = false;
    ServiceDelivery::deliver(0.1, [&] { ran = true; });
    ServiceDelivery::cancelPending();
    loop.seconds(1);
    EXPECT_FALSE(ran);

    // The loop's destructor unbinds once more, so a second unbind() has to be allowed.
    ServiceDelivery::unbind();
    // Capturing has to start before the delivery that causes the error entry.
    platform::LogCapture log;
    ServiceDelivery::deliver(0, [&] { ran = true; });
    loop.frame();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "no main-thread queue is bound"));
}
