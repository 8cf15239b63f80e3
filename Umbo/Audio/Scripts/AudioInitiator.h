// AudioInitiator.h: the scene component whose wake initialises the audio registry.
#pragma once

#include "Umbo/Core/Scripts/ManagerSingleton.h"
#include "platform/core/ComponentOf.h"

namespace Umbo {

// The first one stays for the process; a later copy destroys its object but still sets the
// sleep timeout and the frame rate again.
class AudioInitiator final : public platform::ComponentOf<AudioInitiator, ManagerSingleton<AudioInitiator>> {
protected:
    void onWake() override;
};

} // namespace Umbo
