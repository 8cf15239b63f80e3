#include "Umbo/Core/Scripts/Scheduler.h"

#include "Umbo/Core/Scripts/Delegate.h"
#include "platform/core/GameObject.h"

namespace Umbo {

void Scheduler::onEnabled()
{
    // The wait is hosted here, so deactivating the object cancels it and `this` outlives it.
    Delegate::Schedule(*this, scheduler.time, [this] { HandleSchedulerEvent(); });
}

void Scheduler::HandleSchedulerEvent()
{
    switch (scheduler.Event) {
    case Event::Destroy:
        destroy(gameObject());
        break;
    case Event::Deactive:
        gameObject().setActive(false);
        break;
    }
}

} // namespace Umbo
