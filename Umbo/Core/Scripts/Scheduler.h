// Scheduler.h: deactivates or destroys its own object a set number of real seconds after each enable.
#pragma once

#include "platform/core/ComponentOf.h"

namespace Umbo {

class Scheduler final : public platform::ComponentOf<Scheduler> {
public:
    enum class Event { Deactive = 0, Destroy = 1 };

    struct Data {
        // Real (unscaled) seconds from the enable to the event.
        float time { 0 };
        Scheduler::Event Event { Scheduler::Event::Deactive };
    };

    Data scheduler;

protected:
    void onEnabled() override;

private:
    void HandleSchedulerEvent();
};

} // namespace Umbo
