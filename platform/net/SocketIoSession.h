// SocketIoSession.h: the network half of the Socket.IO client: one connection after another,
// with the Engine.IO handshake, heartbeat, time-out and back-off, run on a network thread.
#pragma once

#include "platform/net/ReconnectBackoff.h"
#include "platform/net/SocketIoClient.h"
#include "platform/net/SocketIoUrl.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct SocketIoPacket;
class WebSocketLink;

// What the network half tells the main half.
struct SocketIoNotice {
    enum class Kind {
        Connected, // text: the socket id; attempt: the reconnection's attempt count, 0 for a first connect
        Disconnected, // text: the reason; reconnection follows
        Failed, // data: {"message": ...}; an attempt or a packet went wrong
        Refused, // data: the server's connect error before the connect answer; not retried
        ServerDisconnected, // the server sent us away; not retried
        Event, // text: the name; data: the payload array; raw: the array as received
        Ignored, // text: the name of a server event named like a client event, dropped
        AttemptDue, // attempt: its number; the main half reads the query and calls connect()
        GaveUp, // reconnectionAttempts exhausted
        Stopped, // reconnection is off and the link is gone
    };
    Kind kind { Kind::Failed };
    std::string text {};
    JsonValue data {};
    std::string raw {};
    std::int64_t attempt { 0 };
};

// Who a notice is owed to: the server's own traffic (its events and its malformed packets) is
// what a misbehaving server can send without end, so only that is held to the inbound bound.
enum class NoticeOrigin { Server, Link };

// The calls below may come from any thread; they run in order on the network thread. Each names
// the epoch it belongs to: begin() starts one, end() closes it, and calls or notices of an older
// epoch are dropped, so nothing of an earlier session leaks into a later one.
class SocketIoSession : public std::enable_shared_from_this<SocketIoSession> {
public:
    // Runs on the network thread; the client forwards to the main thread. False when a server
    // notice finds the inbound bound reached: the server sends faster than its events are handled.
    using Notify = std::function<bool(std::uint64_t epoch, SocketIoNotice notice, NoticeOrigin origin)>;

    // The network thread keeps the session alive until shutdown() has ended it.
    static std::shared_ptr<SocketIoSession> create(
        SocketIoOptions const& options, SocketIoUrl url, Notify notify);
    SocketIoSession(SocketIoOptions const& options, SocketIoUrl url, Notify notify); // Use create().
    ~SocketIoSession(); // shutdown()

    void begin(std::uint64_t epoch);
    // Starts an attempt with the given request target (a reconnection only when one is due).
    void connect(std::uint64_t epoch, bool reconnecting, std::string resource);
    // The attempt could not even start (its query failed): count it and wait for the next.
    void retry(std::uint64_t epoch);
    // Sends an encoded packet when connected in that epoch; dropped otherwise.
    void send(std::uint64_t epoch, std::string frame);
    // Leaves the server ("41") and stops reconnecting.
    void end(std::uint64_t epoch);
    // Ends everything and joins the network thread, waiting for it at most options.shutdownWait
    // (a thread busy beyond that ends by itself); no notice comes afterwards. Idempotent.
    void shutdown();

    // Any thread: whether the namespace is connected right now, and the server's packet limit.
    bool isLinkOpen() const { return m_linkOpen.load(std::memory_order_acquire); }
    std::size_t maxPayload() const { return m_maxPayload.load(std::memory_order_relaxed); }

private:
    enum class State { Idle, Connecting, Handshaking, Open, WaitingToRetry };

    void post(std::function<void()> task);
    bool notify(SocketIoNotice notice, NoticeOrigin origin = NoticeOrigin::Link);
    void fail(std::string message);
    void serverFault(std::string message);
    void overrun();
    void received(std::string frame);
    void opened(std::string_view data);
    void message(SocketIoPacket const& packet, std::string& frame);
    void connected(std::string_view data);
    void refused(std::string_view data);
    void serverDisconnected();
    void event(std::string_view data, std::string& frame);
    void watchHeartbeat(std::uint64_t generation, std::chrono::milliseconds wait);
    void lost(std::string reason);
    void scheduleRetry();
    void dropLink();

    SocketIoOptions m_options;
    SocketIoUrl m_url;
    Notify m_notify;
    std::atomic<bool> m_linkOpen { false };
    std::atomic<std::size_t> m_maxPayload { 1000000 };
    // Set by shutdown() on the calling thread: a task already running sends nothing more.
    std::atomic<bool> m_shutDown { false };

    // Network thread only.
    std::uint64_t m_epoch { 0 };
    std::uint64_t m_generation { 0 }; // Of the current connection or wait; stale callbacks differ.
    State m_state { State::Idle };
    bool m_reconnecting { false };
    ReconnectBackoff m_backoff;
    std::chrono::milliseconds m_heartbeatLimit { 45000 };
    std::chrono::steady_clock::time_point m_lastReceived;

    // Last, so that it goes first: its thread is joined before the state above is destroyed.
    std::unique_ptr<WebSocketLink> m_link;
};

} // namespace platform
