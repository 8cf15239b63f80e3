// WhileLoop.h: a wait that drives a progress from 0 towards 1 over scaled seconds, reporting it each frame.
#pragma once

#include "platform/core/CustomWait.h"

#include <functional>

namespace Umbo::YieldInstruction {

// Serves one wait: the progress is never reset. The action sees 0 first and never 1 or more.
class WhileLoop final : public platform::CustomWait {
public:
    WhileLoop(float duration, std::function<void(float)> action);

    bool keepWaiting() override;

    float duration { 0 };

private:
    std::function<void(float)> action;
    float t { 0 };
};

} // namespace Umbo::YieldInstruction
