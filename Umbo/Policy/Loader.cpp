#include "Umbo/Policy/Loader.h"

#include "Umbo/Core/Scripts/Delegate.h"
#include "platform/core/Application.h"

#include <functional>

namespace {

// The follow-up call every loader schedules; it does nothing.
std::function<void()> const& emptyCallback()
{
    static std::function<void()> const callback = [] {};
    return callback;
}

} // namespace

void Loader::onFirstFrame()
{
    LoadGame();
}

void Loader::Destruct()
{
    instance.reset();
    platform::Component::destroy(gameObject());
}

void Loader::LoadGame()
{
    // NOTE: A scene without a popup still gets its follow-up call instead of failing here.
    if (policyPopup.alive())
        policyPopup->setActive(false);
    Umbo::Delegate::Schedule(*this, delay, emptyCallback());
}

void Loader::ValidatePolicy()
{
    LoadGame();
}

void Loader::CreateDelegates()
{
    if (policyBtn.alive())
        policyBtn->onClick().addListener([url = policyUrl] { platform::Application::openUrl(url); });
    if (acceptPolicyBtn.alive()) {
        acceptPolicyBtn->onClick().addListener([loader = platform::Ref<Loader>(*this)] {
            Data::instance().isPolicyAccepted = true;
            if (loader.alive())
                loader->LoadGame();
        });
    }
}
