/*
 * Implements a request handle whose copies share one State, so the service can finish its copy
 * while the caller waits on another. Continuations are held until finish() ends the request, and
 * the first final status wins. One added after that goes through ServiceDelivery instead of the
 * waiting list.
 */
#include "platform/services/MessagingTask.h"

#include "platform/services/ServiceDelivery.h"

namespace platform {

std::string messagingErrorName(int code)
{
    switch (static_cast<MessagingErrorCode>(code)) {
    case MessagingErrorCode::None:
        return "None";
    case MessagingErrorCode::FailedToRegisterForRemoteNotifications:
        return "FailedToRegisterForRemoteNotifications";
    case MessagingErrorCode::InvalidTopicName:
        return "InvalidTopicName";
    case MessagingErrorCode::NoRegistrationToken:
        return "NoRegistrationToken";
    case MessagingErrorCode::Unknown:
        return "Unknown";
    }
    return std::to_string(code);
}

TaskError TaskError::messaging(MessagingErrorCode code, std::string message)
{
    TaskError error;
    error.code = static_cast<int>(code);
    error.message = std::move(message);
    return error;
}

TaskError TaskError::other(std::string typeName, std::string message)
{
    TaskError error;
    error.kind = Kind::Other;
    error.typeName = std::move(typeName);
    error.message = std::move(message);
    return error;
}

std::string TaskError::fullText() const
{
    auto text = typeName + ": " + message;
    if (!trace.empty())
        text += "\n" + trace;
    return text;
}

MessagingTask::MessagingTask()
    : m_state(std::make_shared<State>())
{
}

void MessagingTask::continueOnMainThread(Continuation continuation) const
{
    if (!continuation)
        return;
    if (!isDone()) {
        m_state->continuations.push_back(std::move(continuation));
        return;
    }
    // Even with zero delay this runs at a later drain; the captured copy keeps the shared state
    // alive until then.
    ServiceDelivery::deliver(0, [task = *this, continuation = std::move(continuation)] { continuation(task); });
}

void MessagingTask::finish(TaskStatus status, std::vector<TaskError> errors) const
{
    if (isDone() || status == TaskStatus::Running)
        return;
    m_state->status = status;
    // Errors passed with a completed or cancelled status are dropped.
    m_state->errors = status == TaskStatus::Failed ? std::move(errors) : std::vector<TaskError> {};
    // Moved out before the loop because a continuation may call back into this task. The status is
    // already final, so one added there is delivered later rather than growing the list being
    // walked.
    auto continuations = std::move(m_state->continuations);
    m_state->continuations.clear();
    for (auto& continuation : continuations)
        continuation(*this);
}

} // namespace platform
