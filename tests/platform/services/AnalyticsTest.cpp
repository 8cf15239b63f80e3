/*
 * Checks that a dependency check reports its scripted status after a delay and runs its
 * continuation on a thread other than the test's. The loop's frames move the check along, while
 * joinWorkers() waits for the continuation, so the tests join before they read what it wrote.
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace platform;
using servicetest::ServiceTestLoop;

TEST(Analytics, CheckContinuesOnAWorkerThreadWhateverItsOutcome)
{
    struct Case {
        char const* name;
        DependencyStatus status;
    };
    constexpr Case cases[] = {
        { "available", DependencyStatus::Available },
        { "missing", DependencyStatus::UnavailableMissing },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        auto& analytics = Services::analytics();
        analytics.script().status = c.status;
        // Stored last in the continuation with release order, so reading true with acquire order
        // also makes continuedOn visible here.
        std::atomic<bool> ready { false };
        std::thread::id continuedOn;

        auto check = analytics.checkAndFixDependencies();
        check.continueOnWorkerThread([&](DependencyCheck const& done) {
            continuedOn = std::this_thread::get_id();
            EXPECT_EQ(done.status(), c.status);
            Services::analytics().setCollectionEnabled(true);
            ready.store(true, std::memory_order_release);
        });
        loop.frame();
        // Joining first makes the negative check firm: a continuation started too early would have
        // set the flag by now.
        analytics.joinWorkers();
        EXPECT_FALSE(ready.load(std::memory_order_acquire));

        loop.seconds(analytics.script().delaySeconds);
        analytics.joinWorkers();
        EXPECT_TRUE(check.isDone());
        EXPECT_TRUE(ready.load(std::memory_order_acquire));
        EXPECT_NE(continuedOn, std::this_thread::get_id());
        EXPECT_TRUE(analytics.isCollectionEnabled());
    }
}

TEST(Analytics, ContinuationAddedAfterTheCheckStillRuns)
{
    ServiceTestLoop loop;
    auto& analytics = Services::analytics();
    auto check = analytics.checkAndFixDependencies();
    loop.seconds(1);
    std::atomic<bool> ran { false };
    check.continueOnWorkerThread([&](DependencyCheck const&) { ran = true; });
    // No frame runs after the continuation is added, so it has to start without the loop.
    analytics.joinWorkers();
    EXPECT_TRUE(ran);
}
