#include "platform/net/SocketIoInbox.h"

#include "platform/data/JsonValue.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

using Value = JsonValue;

// What the allocator adds to each block, roughly.
constexpr std::size_t blockOverhead = 16;

std::size_t textBytes(std::string const& text)
{
    // Short strings live inside their object.
    return text.capacity() > 15 ? text.capacity() + 1 + blockOverhead : 0;
}

// Walked with a stack of its own: the reader bounds the depth, but a server's breadth is its own.
std::size_t valueBytes(Value const& root)
{
    std::size_t bytes = 0;
    std::vector<Value const*> pending { &root };
    while (!pending.empty()) {
        auto const* value = pending.back();
        pending.pop_back();
        bytes += sizeof(Value);
        switch (value->type()) {
        case Value::value_t::object:
            // The members' vector, and once the object is large enough to have one, an index of
            // about two 8-byte cells per member.
            bytes += blockOverhead * 2 + value->size() * sizeof(std::string);
            if (value->size() > Value::object_t::scannedSize)
                bytes += blockOverhead + value->size() * 2 * sizeof(std::uint64_t);
            for (auto item = value->begin(); item != value->end(); ++item) {
                bytes += textBytes(item.key());
                pending.push_back(&item.value());
            }
            break;
        case Value::value_t::array:
            bytes += blockOverhead * 2;
            for (auto const& element : *value)
                pending.push_back(&element);
            break;
        case Value::value_t::string:
            bytes += blockOverhead + textBytes(value->get_ref<std::string const&>());
            break;
        default:
            break;
        }
    }
    return bytes;
}

} // namespace

SocketIoInbox::SocketIoInbox(DispatchQueue& mainThread, Limits limits, Handle handle)
    : m_mainThread(&mainThread)
    , m_limits(limits)
    , m_handle(std::move(handle))
{
    // Each drain hands on one notice at least, or nothing would ever come through.
    m_limits.perDrain = std::max<std::size_t>(1, m_limits.perDrain);
}

std::size_t SocketIoInbox::footprint(SocketIoNotice const& notice)
{
    return sizeof(Entry) + textBytes(notice.text) + textBytes(notice.raw) + valueBytes(notice.data);
}

bool SocketIoInbox::push(std::uint64_t epoch, SocketIoNotice notice, NoticeOrigin origin)
{
    // Measured before the lock: the walk is the network thread's work, not the main thread's wait.
    auto const bytes = footprint(notice);
    bool const counted = origin == NoticeOrigin::Server;
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return true;
    // One notice, however large, always fits an empty inbox: the message size bounds it.
    if (counted && (m_events >= m_limits.events || (m_events > 0 && m_bytes + bytes > m_limits.bytes)))
        return false;
    m_entries.push_back({ epoch, std::move(notice), bytes, counted });
    m_bytes += bytes;
    m_events += counted;
    if (!m_pumpPosted) {
        m_pumpPosted = true;
        m_mainThread->post([self = shared_from_this()] { self->pump(); });
    }
    return true;
}

void SocketIoInbox::close()
{
    std::deque<Entry> dropped;
    std::lock_guard lock(m_mutex);
    m_closed = true;
    dropped.swap(m_entries);
    m_events = 0;
    m_bytes = 0;
}

std::size_t SocketIoInbox::waitingEvents() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::size_t SocketIoInbox::waitingBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

void SocketIoInbox::pump()
{
    auto const started = std::chrono::steady_clock::now();
    for (std::size_t handled = 0;; ++handled) {
        Entry entry;
        {
            std::lock_guard lock(m_mutex);
            if (m_closed || m_entries.empty()) {
                m_pumpPosted = false;
                return;
            }
            bool const spent
                = handled > 0 && std::chrono::steady_clock::now() - started >= m_limits.drainBudget;
            if (handled >= m_limits.perDrain || spent) {
                // Posted while the queue drains, so it runs at the next drain: the next frame.
                m_mainThread->post([self = shared_from_this()] { self->pump(); });
                return;
            }
            entry = std::move(m_entries.front());
            m_entries.pop_front();
            m_bytes -= entry.bytes;
            m_events -= entry.counted;
        }
        // A handler may close the inbox (its client is destroyed): checked before the next one.
        try {
            m_handle(entry.epoch, std::move(entry.notice));
        } catch (...) {
            // The dispatch queue reports it; the notices after it still come, at the next drain.
            std::lock_guard lock(m_mutex);
            m_pumpPosted = !m_closed && !m_entries.empty();
            if (m_pumpPosted)
                m_mainThread->post([self = shared_from_this()] { self->pump(); });
            throw;
        }
    }
}

} // namespace platform
