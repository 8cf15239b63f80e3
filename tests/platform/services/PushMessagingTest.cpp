/*
 * Checks topic subscriptions, permission requests, tokens and messages of the push service.
 * Outcomes are scripted before the call, for topics per operation and topic name, and the returned
 * task ends with that outcome once the loop has run its frames. A failed or cancelled task leaves
 * the set of subscribed topics as it was. Continuations, tokens and messages reach their listeners
 * inside loop.frame(), on the test's own thread.
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

using namespace platform;
using servicetest::ServiceTestLoop;

TEST(PushMessaging, TopicTasksEndAsScriptedOnTheMainThreadInALaterFrame)
{
    struct Case {
        char const* name;
        MessagingOutcome outcome;
        TaskStatus status;
        std::size_t errors;
        bool subscribed;
    };
    // A cancelled task carries no errors, just like a completed one, so the status and not the
    // error list tells them apart.
    Case const cases[] = {
        { "completed", MessagingOutcome::completed(), TaskStatus::Completed, 0, true },
        { "failed with two errors",
            MessagingOutcome::failed({ TaskError::messaging(MessagingErrorCode::NoRegistrationToken, "no token"),
                TaskError::other("System.IO.IOException", "offline") }),
            TaskStatus::Failed, 2, false },
        { "cancelled", MessagingOutcome::cancelled(), TaskStatus::Cancelled, 0, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        auto& push = Services::pushMessaging();
        push.setOutcome(PushMessaging::Operation::Subscribe, "all-en", c.outcome);

        auto task = push.subscribe("all-en");
        // Stays at -1 if the continuation never runs. The frame count is 0 until the first frame,
        // so a value above 0 shows that it ran inside a frame and not within the call that added
        // it.
        int continuedAt = -1;
        std::thread::id continuedOn;
        task.continueOnMainThread([&](MessagingTask const& finished) {
            continuedAt = loop.frameCount();
            continuedOn = std::this_thread::get_id();
            EXPECT_EQ(finished.status(), c.status);
        });
        // The outcome is already scripted, but the task must not show it before a frame has run.
        EXPECT_FALSE(task.isDone());
        loop.seconds(1);
        EXPECT_GT(continuedAt, 0);
        EXPECT_EQ(continuedOn, std::this_thread::get_id());
        EXPECT_EQ(task.status(), c.status);
        EXPECT_EQ(task.errors().size(), c.errors);
        EXPECT_EQ(push.subscribedTopics().contains("all-en"), c.subscribed);

        // A continuation added to a finished task still waits for a later frame.
        bool lateRan = false;
        task.continueOnMainThread([&](MessagingTask const&) { lateRan = true; });
        EXPECT_FALSE(lateRan);
        loop.frame();
        EXPECT_TRUE(lateRan);
    }
}

TEST(PushMessaging, ErrorsCarryTheirCodeNameAndFullText)
{
    ServiceTestLoop loop;
    // No outcome is scripted here: the space makes the topic name invalid. The call itself still
    // returns a task, and the error arrives through it.
    auto task = Services::pushMessaging().subscribe("all en");
    loop.seconds(1);
    ASSERT_TRUE(task.isFailed());
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(task.errors().size(), 1u);
    auto const& error = task.errors().front();
    EXPECT_EQ(error.kind, TaskError::Kind::Messaging);
    EXPECT_EQ(messagingErrorName(error.code), "InvalidTopicName");
    EXPECT_EQ(error.fullText(), "platform.MessagingError: Invalid topic name \"all en\"");

    EXPECT_EQ(messagingErrorName(0), "None");
    EXPECT_EQ(messagingErrorName(1), "FailedToRegisterForRemoteNotifications");
    // A code without a name comes back as its digits.
    EXPECT_EQ(messagingErrorName(17), "17");
}

TEST(PushMessaging, UnsubscribeAndPermissionFollowTheirScripts)
{
    ServiceTestLoop loop;
    auto& push = Services::pushMessaging();
    push.setPermissionOutcome(MessagingOutcome::cancelled());
    // An empty error list still makes a failed task: failure does not depend on having an error to
    // show.
    push.setOutcome(PushMessaging::Operation::Unsubscribe, "all-en7", MessagingOutcome::failed({}));
    auto permission = push.requestPermission();
    // The returned tasks are dropped, yet both subscriptions go on to complete; the topic set
    // checked at the end depends on it.
    push.subscribe("all-en");
    push.subscribe("all-en7");
    // The subscriptions have to finish first, so that there is a topic to leave and one to keep.
    loop.seconds(1);
    auto left = push.unsubscribe("all-en");
    auto kept = push.unsubscribe("all-en7");
    loop.seconds(1);
    EXPECT_TRUE(permission.isCancelled());
    EXPECT_TRUE(left.isCompletedSuccessfully());
    EXPECT_TRUE(kept.isFailed());
    // Only the unsubscribe that succeeded removes its topic. The failed one leaves "all-en7" in
    // the set.
    EXPECT_EQ(push.subscribedTopics(), (std::set<std::string> { "all-en7" }));
    // Calls are recorded whatever their outcome, in the order they were made.
    EXPECT_EQ(push.calls().names(),
        (std::vector<std::string> { "requestPermission", "subscribe", "subscribe", "unsubscribe", "unsubscribe" }));
}

TEST(PushMessaging, TokenAndMessageEventsArriveInALaterFrame)
{
    ServiceTestLoop loop;
    auto& push = Services::pushMessaging();
    std::string token;
    PushMessage received;
    push.tokenReceived().subscribe([&](std::string const& value) { token = value; });
    push.messageReceived().subscribe([&](PushMessage const& message) { received = message; });

    // Both are sent before any frame has run, and a single frame then delivers both.
    push.sendToken("t-1");
    push.sendMessage({ "m-1", PushNotification { "Title", "Body" }, { { "k", "v" } } });
    EXPECT_TRUE(token.empty());
    loop.frame();
    EXPECT_EQ(token, "t-1");
    EXPECT_EQ(received.messageId, "m-1");
    // Guards the access below, since the notification is optional.
    ASSERT_TRUE(received.notification.has_value());
    EXPECT_EQ(received.notification->body, "Body");
    EXPECT_EQ(received.data.at("k"), "v");
}
