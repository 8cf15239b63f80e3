// AtomicEvent.h: an event whose handler list is replaced whole by compare-and-swap, never locked.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Umbo {

// Raising walks the list as it stood when the raise began, so a handler that subscribes another
// one does not run it in the same raise.
template <class... Args> class AtomicEvent final {
public:
    using Handler = std::function<void(Args...)>;
    using Handlers = std::vector<Handler>;

    // Starts with the one shared empty handler, so a raise never meets an empty list.
    AtomicEvent()
        : m_handlers(emptyStart())
    {
    }

    void subscribe(Handler handler)
    {
        auto current = m_handlers.load();
        for (;;) {
            auto next = std::make_shared<Handlers>(*current);
            next->push_back(handler);
            if (m_handlers.compare_exchange_weak(current, std::shared_ptr<Handlers const>(std::move(next))))
                return;
        }
    }

    void raise(Args... args) const
    {
        auto const handlers = m_handlers.load();
        for (auto const& handler : *handlers)
            handler(args...);
    }

    std::size_t handlerCount() const { return m_handlers.load()->size(); }

private:
    static std::shared_ptr<Handlers const> emptyStart()
    {
        static auto const start = std::make_shared<Handlers const>(Handlers { [](Args...) {} });
        return start;
    }

    std::atomic<std::shared_ptr<Handlers const>> m_handlers;
};

} // namespace Umbo
