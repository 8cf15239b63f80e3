/*
 * Opens and closes one message panel, stopping scaled time while it shows; the panel's own button
 * is hooked up on the first frame.
 */
#include "Umbo/UI/Alerter.h"

#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

void Alerter::onFirstFrame()
{
    auto* button = alertPanel->getComponent<platform::Button>();
    if (!button)
        throw platform::NullReferenceError(describe() + ": the alert panel needs a button to close it.");
    button->onClick().addListener(*this, &Alerter::CloseAlert);
}

void Alerter::ShowAlert(std::string msg)
{
    alert->setText(std::move(msg));
    alertPanel->setActive(true);
    // Comes last, so a missing text or panel fails before time is frozen.
    platform::Time::setTimeScale(0);
}

void Alerter::CloseAlert()
{
    auto& panel = *alertPanel;
    platform::Time::setTimeScale(1);
    panel.setActive(false);
}
