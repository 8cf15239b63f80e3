// UiEvent.h: the listener list of a widget's event (click, value changed, press, release).
#pragma once

#include "platform/core/Ref.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Listeners run synchronously in the order they were added. A listener bound to a component holds
// it by Ref: once the component is gone the listener is skipped. Copying the widget (instantiate)
// copies its listeners, and a bound component inside the copied subtree becomes its copy.
template <class... Args> class UiEvent {
public:
    using ListenerId = std::uint32_t;

    ListenerId addListener(std::function<void(Args...)> call)
    {
        m_entries.push_back({ m_nextId, std::move(call) });
        return m_nextId++;
    }

    // target.method(args...) for as long as target lives.
    template <class T>
    requires std::derived_from<T, Object> ListenerId addListener(T& target, void (T::*method)(Args...))
    {
        return addListener([ref = Ref<T>(target), method](Args... args) {
            if (T* live = ref.get())
                (live->*method)(args...);
        });
    }

    // target.method(argument): an authored binding with a fixed argument (a lane button's lane).
    template <class T, class Bound>
    requires std::derived_from<T, Object> ListenerId addListener(
        T& target, void (T::*method)(Bound), std::type_identity_t<Bound> argument)
    {
        return addListener([ref = Ref<T>(target), method, argument](Args...) {
            if (T* live = ref.get())
                (live->*method)(argument);
        });
    }

    void removeListener(ListenerId id)
    {
        std::erase_if(m_entries, [id](Entry const& entry) { return entry.id == id; });
    }
    void removeAllListeners() { m_entries.clear(); }
    std::size_t listenerCount() const { return m_entries.size(); }

    // Listeners added or removed by a listener take effect from the next invoke.
    void invoke(Args... args) const
    {
        auto const snapshot = m_entries;
        for (auto const& entry : snapshot)
            entry.call(args...);
    }

private:
    struct Entry {
        ListenerId id { 0 };
        std::function<void(Args...)> call;
    };

    std::vector<Entry> m_entries;
    ListenerId m_nextId { 1 };
};

} // namespace platform
