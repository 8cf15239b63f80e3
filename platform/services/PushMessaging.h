// PushMessaging.h: the simulated push-messaging service: token and message events, permission, topics.
#pragma once

#include "platform/services/MessagingTask.h"
#include "platform/services/ServiceCalls.h"
#include "platform/services/ServiceEvent.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace platform {

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::string messageId;
    std::optional<PushNotification> notification; // None for a data-only message.
    std::map<std::string, std::string> data;
};

// How a scripted request ends, and after how many seconds of engine time.
struct MessagingOutcome {
    TaskStatus status { TaskStatus::Completed };
    std::vector<TaskError> errors; // For TaskStatus::Failed.
    double delaySeconds { 0.2 };

    static MessagingOutcome completed() { return {}; }
    static MessagingOutcome failed(std::vector<TaskError> errors) { return { TaskStatus::Failed, std::move(errors) }; }
    static MessagingOutcome cancelled() { return { TaskStatus::Cancelled, {} }; }
};

class PushMessaging {
public:
    enum class Operation { Subscribe, Unsubscribe };

    ServiceEvent<std::string const&>& tokenReceived() { return m_tokenReceived; }
    ServiceEvent<PushMessage const&>& messageReceived() { return m_messageReceived; }

    // Each task ends in a later frame, on the main thread, as scripted (completed by default).
    MessagingTask requestPermission();
    // A topic name outside letters, digits and "-_.~%" fails with InvalidTopicName unless scripted.
    MessagingTask subscribe(std::string topic);
    MessagingTask unsubscribe(std::string topic);

    // Scripting.
    void setPermissionOutcome(MessagingOutcome outcome) { m_permissionOutcome = std::move(outcome); }
    void setOutcome(Operation operation, std::string topic, MessagingOutcome outcome);
    // The outcome of every topic request not scripted by setOutcome().
    void setDefaultOutcome(MessagingOutcome outcome) { m_defaultOutcome = std::move(outcome); }
    // Raise the events in a later frame, as the service would.
    void sendToken(std::string token, double delaySeconds = 0);
    void sendMessage(PushMessage message, double delaySeconds = 0);
    // Topics whose last completed request was a subscription.
    std::set<std::string> const& subscribedTopics() const { return m_subscribed; }
    ServiceCalls const& calls() const { return m_calls; }
    void reset();
    // The program ended: listeners go; scripts, topics and record stay.
    void endRun();

private:
    MessagingTask request(Operation operation, std::string topic);
    MessagingOutcome outcomeFor(Operation operation, std::string const& topic) const;

    ServiceEvent<std::string const&> m_tokenReceived;
    ServiceEvent<PushMessage const&> m_messageReceived;
    MessagingOutcome m_permissionOutcome;
    MessagingOutcome m_defaultOutcome;
    std::map<std::pair<Operation, std::string>, MessagingOutcome> m_outcomes;
    std::set<std::string> m_subscribed;
    ServiceCalls m_calls;
};

} // namespace platform
