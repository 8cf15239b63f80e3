// ServiceEvent.h: an event a simulated service raises, with listeners called in the order they subscribed.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Main thread only. Listeners subscribed or unsubscribed by a listener take effect from the next raise.
template <class... Args>
class ServiceEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for unsubscribe().
    int subscribe(Listener listener)
    {
        m_listeners.push_back({ m_nextId, std::move(listener) });
        return m_nextId++;
    }
    void unsubscribe(int id)
    {
        std::erase_if(m_listeners, [id](Entry const& entry) { return entry.id == id; });
    }
    void clear() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void raise(Args... args)
    {
        auto snapshot = m_listeners;
        for (auto& entry : snapshot)
            entry.listener(args...);
    }

private:
    struct Entry {
        int id { 0 };
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_nextId { 1 };
};

} // namespace platform
