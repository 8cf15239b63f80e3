/*
 * Simulates push traffic whose answers travel through ServiceDelivery. A topic request picks its
 * outcome first and then schedules the end of its task with it; the topic set changes only when a
 * completed outcome arrives. Tokens and messages involve no task and raise their events directly.
 */
#include "platform/services/PushMessaging.h"

#include "platform/services/ServiceDelivery.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

    bool isValidTopic(std::string const& topic)
    {
        return !topic.empty() && std::all_of(topic.begin(), topic.end(), [](char c) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '~'
                || c == '%';
        });
    }

    void finishLater(MessagingTask const& task, MessagingOutcome const& outcome)
    {
        // The captured task copy lets the request finish even if the caller discards its handle.
        ServiceDelivery::deliver(outcome.delaySeconds,
            [task, status = outcome.status, errors = outcome.errors] { task.finish(status, errors); });
    }

} // namespace

MessagingTask PushMessaging::requestPermission()
{
    m_calls.record("requestPermission");
    MessagingTask task;
    finishLater(task, m_permissionOutcome);
    return task;
}

MessagingTask PushMessaging::subscribe(std::string topic) { return request(Operation::Subscribe, std::move(topic)); }

MessagingTask PushMessaging::unsubscribe(std::string topic)
{
    return request(Operation::Unsubscribe, std::move(topic));
}

MessagingTask PushMessaging::request(Operation operation, std::string topic)
{
    m_calls.record(operation == Operation::Subscribe ? "subscribe" : "unsubscribe", topic);
    // Chosen at the time of the call, so later scripting does not alter a request already on its
    // way.
    auto outcome = outcomeFor(operation, topic);
    MessagingTask task;
    // Registered before the task is returned, so it runs ahead of the caller's continuations and
    // they see the updated topic set.
    if (outcome.status == TaskStatus::Completed) {
        // The topic list follows the service's answer, not the request.
        task.continueOnMainThread([this, operation, topic](MessagingTask const&) {
            if (operation == Operation::Subscribe)
                m_subscribed.insert(topic);
            else
                m_subscribed.erase(topic);
        });
    }
    finishLater(task, outcome);
    return task;
}

MessagingOutcome PushMessaging::outcomeFor(Operation operation, std::string const& topic) const
{
    // Scripts are looked up before the name check, so a test can make "bad topic" succeed although
    // its space is not allowed. Unscripted, that name fails, and only valid names reach the
    // default outcome.
    auto scripted = m_outcomes.find({ operation, topic });
    if (scripted != m_outcomes.end())
        return scripted->second;
    if (!isValidTopic(topic))
        return MessagingOutcome::failed({ TaskError::messaging(
            MessagingErrorCode::InvalidTopicName, "Invalid topic name \"" + topic + "\"") });
    return m_defaultOutcome;
}

void PushMessaging::setOutcome(Operation operation, std::string topic, MessagingOutcome outcome)
{
    m_outcomes[{ operation, std::move(topic) }] = std::move(outcome);
}

void PushMessaging::sendToken(std::string token, double delaySeconds)
{
    ServiceDelivery::deliver(delaySeconds, [this, token = std::move(token)] { m_tokenReceived.raise(token); });
}

void PushMessaging::sendMessage(PushMessage message, double delaySeconds)
{
    ServiceDelivery::deliver(
        delaySeconds, [this, message = std::move(message)] { m_messageReceived.raise(message); });
}

// Assigning a fresh object also drops listeners, scripted outcomes and topics, where endRun()
// drops listeners alone.
void PushMessaging::reset() { *this = PushMessaging {}; }

void PushMessaging::endRun()
{
    m_tokenReceived.clear();
    m_messageReceived.clear();
}

} // namespace platform
