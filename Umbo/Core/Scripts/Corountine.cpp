/*
 * Moves a routine onto the component that will run it, and rejects a null component before
 * anything is started.
 */
#include "Umbo/Core/Scripts/Corountine.h"

#include "platform/core/Component.h"
#include "platform/core/Errors.h"

namespace Umbo {

platform::RoutineHandle Corountine::Invoke(platform::Routine routine, platform::Component* behaviour)
{
    if (!behaviour)
        throw platform::NullReferenceError(
            "Corountine::Invoke: the component to run the routine on is missing.");
    return behaviour->startRoutine(std::move(routine));
}

} // namespace Umbo
