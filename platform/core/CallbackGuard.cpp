/*
 * Counts the Depth objects alive on the current thread, so nested callbacks add up and exceptions
 * unwind the count correctly. Failures are logged with the callback's name and its component.
 */
#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

thread_local int t_depth = 0;

} // namespace

int CallbackGuard::depth()
{
    return t_depth;
}

CallbackGuard::Depth::Depth()
{
    ++t_depth;
}
CallbackGuard::Depth::~Depth()
{
    --t_depth;
}

void CallbackGuard::report(Component const& component, char const* callback, std::string const& what)
{
    Log::error(std::string(callback) + " of " + component.describe() + " failed: " + what);
}

} // namespace platform
