// AsyncOperation.h: work that finishes over later frames (an asynchronous scene load); routines can await it.
#pragma once

#include <memory>

namespace platform {

class AsyncOperation {
public:
    AsyncOperation();

    bool isDone() const { return m_state->done; }
    // 0 until done, then 1.
    float progress() const { return m_state->done ? 1.0f : m_state->progress; }

    // Called by the work's owner; every copy of the operation sees it.
    void setProgress(float progress) { m_state->progress = progress; }
    void complete() { m_state->done = true; }

private:
    struct State {
        bool done { false };
        float progress { 0 };
    };
    std::shared_ptr<State> m_state;
};

inline AsyncOperation::AsyncOperation()
    : m_state(std::make_shared<State>())
{
}

} // namespace platform
