// SignalHub.h: hands out the one instance of each signal type, created on first request.
#pragma once

#include "platform/core/Signal.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform {

// A signal type is a class of its own deriving from Signal<payload...>:
//   class OnChangeSongSignals : public platform::Signal<int, bool> { };
//   SignalHub::get<OnChangeSongSignals>().dispatch(3, true);
// The hub lives for the whole process (across scene loads and engines); main thread only.
class SignalHub {
public:
    template <std::derived_from<SignalBase> T> static T& get()
    {
        auto& slot = signals()[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // Forgets every signal; tests start from a clean hub.
    static void reset() { signals().clear(); }

private:
    static std::unordered_map<std::type_index, std::unique_ptr<SignalBase>>& signals();
};

} // namespace platform
