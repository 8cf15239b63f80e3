// StateEvent.h: a switch's change event; subscribing and unsubscribing swap the whole handler list
// by compare-and-swap, so a change made during a raise does not disturb the list being raised.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Umbo {

class StateEvent final {
public:
    using Handler = std::function<void(bool)>;
    using Subscription = std::uint64_t;

    // Handlers run in the order they subscribed.
    Subscription subscribe(Handler handler)
    {
        Subscription const id = m_nextId.fetch_add(1) + 1;
        update([&](Entries& entries) { entries.push_back({ id, handler }); });
        return id;
    }

    void unsubscribe(Subscription id)
    {
        update(
            [id](Entries& entries) { std::erase_if(entries, [id](Entry const& e) { return e.id == id; }); });
    }

    void raise(bool value) const
    {
        auto const entries = m_entries.load();
        for (auto const& entry : *entries)
            entry.handler(value);
    }

    std::size_t subscriberCount() const { return m_entries.load()->size(); }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

    template <class Change> void update(Change const& change)
    {
        auto current = m_entries.load();
        for (;;) {
            auto next = std::make_shared<Entries>(*current);
            change(*next);
            if (m_entries.compare_exchange_weak(current, std::shared_ptr<Entries const>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<Entries const>> m_entries { std::make_shared<Entries const>() };
    std::atomic<Subscription> m_nextId { 0 };
};

} // namespace Umbo
