/*
 * Holds the hub's one map as a function-local static, built on first use.
 */
#include "platform/core/SignalHub.h"

namespace platform {

std::unordered_map<std::type_index, std::unique_ptr<SignalBase>>& SignalHub::signals()
{
    static std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> instance;
    return instance;
}

} // namespace platform
