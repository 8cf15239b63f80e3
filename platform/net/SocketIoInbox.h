// SocketIoInbox.h: the notices the network half has for the main thread, in order, with a bound on
// how much of the server's traffic may wait and on the share of each frame it takes.
#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/net/SocketIoSession.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Notices wait here instead of in the dispatch queue, so that what a server sends costs each frame
// a bounded share: one drain of the dispatch queue hands at most `eventsPerDrain` notices (and
// stops early once `drainBudget` is spent, after at least one) to the handler; the rest waits for
// the next drain. Server notices beyond `inboundEvents` or `inboundBytes` waiting are refused.
class SocketIoInbox : public std::enable_shared_from_this<SocketIoInbox> {
public:
    // As SocketIoOptions gives them (inboundEvents, inboundBytes, eventsPerDrain, drainBudget).
    struct Limits {
        std::size_t events { 0 };
        std::size_t bytes { 0 };
        std::size_t perDrain { 0 };
        std::chrono::microseconds drainBudget { 0 };
    };
    // Main thread, with the epoch the notice was sent in.
    using Handle = std::function<void(std::uint64_t epoch, SocketIoNotice notice)>;

    // `mainThread` must stay until close().
    SocketIoInbox(DispatchQueue& mainThread, Limits limits, Handle handle);

    // Any thread. False when a server notice finds the bound reached (it is not kept); notices of
    // the link itself always come in, bound or not. After close() everything is dropped.
    bool push(std::uint64_t epoch, SocketIoNotice notice, NoticeOrigin origin);
    // Main thread: drops what waits; nothing is posted to the dispatch queue or handled after it.
    void close();

    // Server notices waiting, and the memory they hold, roughly, in bytes.
    std::size_t waitingEvents() const;
    std::size_t waitingBytes() const;

    // Roughly the memory a notice holds: its texts and its JSON values, node by node.
    static std::size_t footprint(SocketIoNotice const& notice);

private:
    struct Entry {
        std::uint64_t epoch { 0 };
        SocketIoNotice notice;
        std::size_t bytes { 0 };
        bool counted { false };
    };

    void pump();

    DispatchQueue* m_mainThread;
    Limits m_limits;
    Handle m_handle;
    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
    std::size_t m_events { 0 };
    std::size_t m_bytes { 0 };
    bool m_pumpPosted { false };
    bool m_closed { false };
};

} // namespace platform
