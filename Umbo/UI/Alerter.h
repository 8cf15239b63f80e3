// Alerter.h: a modal message panel that freezes scaled time until its button is clicked.
#pragma once

#include "Umbo/Core/Scripts/ManagerSingleton.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

// No queue: a second alert replaces the text, and one click closes the panel. Closing always
// restores time scale 1, not the scale found when the alert opened.
class Alerter final : public platform::ComponentOf<Alerter, Umbo::ManagerSingleton<Alerter>> {
public:
    platform::Ref<platform::Text> alert;
    // Carries the button whose click closes the alert.
    platform::Ref<platform::GameObject> alertPanel;

    void ShowAlert(std::string msg);

protected:
    void onFirstFrame() override;

private:
    void CloseAlert();
};
