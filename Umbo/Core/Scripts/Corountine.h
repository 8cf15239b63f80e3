// Corountine.h: starting a routine on a component's routine runner.
#pragma once

#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

namespace platform {
class Component;
}

namespace Umbo {

class Corountine final {
public:
    Corountine() = delete;

    // The routine's first step runs inside the call. Throws platform::NullReferenceError when
    // behaviour is missing.
    static platform::RoutineHandle Invoke(platform::Routine routine, platform::Component* behaviour);
};

} // namespace Umbo
