// MessagingTask.h: a request to the push-messaging service that ends completed, failed or cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class TaskStatus { Running, Completed, Failed, Cancelled };

// The messaging service's own error codes; other numbers can occur and show as numbers.
enum class MessagingErrorCode {
    None = 0,
    FailedToRegisterForRemoteNotifications = 1,
    InvalidTopicName = 2,
    NoRegistrationToken = 3,
    Unknown = 4,
};

// "InvalidTopicName" for a known code, the decimal number ("17") for any other.
std::string messagingErrorName(int code);

struct TaskError {
    // The service's own error carries a code; any other error (a failure below it) does not.
    enum class Kind { Messaging, Other };

    inline static char const* const messagingTypeName = "platform.MessagingError";

    Kind kind { Kind::Messaging };
    std::string typeName { messagingTypeName };
    std::string message;
    std::string trace; // Where it was raised, one frame a line; may be empty.
    int code { static_cast<int>(MessagingErrorCode::Unknown) }; // Meaningful for Kind::Messaging.

    static TaskError messaging(MessagingErrorCode code, std::string message);
    static TaskError other(std::string typeName, std::string message);
    // Type, message and trace: "platform.MessagingError: Invalid topic name\n  at subscribe".
    std::string fullText() const;
};

// A handle: copies share one request. Main thread only.
class MessagingTask {
public:
    using Continuation = std::function<void(MessagingTask const&)>;

    MessagingTask();

    TaskStatus status() const { return m_state->status; }
    bool isDone() const { return m_state->status != TaskStatus::Running; }
    bool isCompletedSuccessfully() const { return m_state->status == TaskStatus::Completed; }
    bool isFailed() const { return m_state->status == TaskStatus::Failed; }
    bool isCancelled() const { return m_state->status == TaskStatus::Cancelled; }
    // Every error of a failed task, nested ones already flattened into one list, in order.
    std::vector<TaskError> const& errors() const { return m_state->errors; }

    // Runs on the main thread once the task is done, in a later frame than this call.
    void continueOnMainThread(Continuation continuation) const;

    // The service's side: ends the task and runs the continuations waiting for it.
    void finish(TaskStatus status, std::vector<TaskError> errors = {}) const;

private:
    struct State {
        TaskStatus status { TaskStatus::Running };
        std::vector<TaskError> errors;
        std::vector<Continuation> continuations;
    };
    std::shared_ptr<State> m_state;
};

} // namespace platform
