// SocketIoClient.h: a Socket.IO 5 client over WebSocket that reconnects by itself and delivers
// every event on the main thread.
#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/core/Result.h"
#include "platform/net/SocketIoUrl.h"

#include "platform/data/JsonValue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class Reconnection { On, Off };

struct SocketIoOptions {
    // "http://host:port/path/" ("https" for TLS; "ws" and "wss" too). The path is the Socket.IO
    // endpoint; the namespace is always "/".
    std::string url;
    // Extra handshake query parameters, asked for on the main thread before every connection
    // attempt, so that a reconnection can carry values that changed since the last one.
    // NOTE: So a reconnection attempt starts only when the dispatch queue is drained.
    std::function<SocketIoQuery()> query;
    Reconnection reconnection { Reconnection::On };
    std::int64_t reconnectionAttempts { 2147483647 };
    std::chrono::milliseconds reconnectionDelay { 1000 }; // First delay; doubles per attempt.
    std::chrono::milliseconds reconnectionDelayMax { 5000 };
    double randomizationFactor { 0.5 }; // [0..1]: share of each delay taken off or added at random.
    // From the start of an attempt to the server's answer to the namespace connect.
    std::chrono::milliseconds timeout { 20000 };
    std::string trustedCertificateFile; // wss: PEM certificates trusted besides the system's.
    std::function<double()> random; // Uniform in [0, 1) for the delays; empty: a generator of its own.

    // Bounds on what the server sends. A WebSocket message longer than maxMessageBytes ends the
    // link before it is held whole ("error", then "disconnect" with "transport error", then
    // reconnection). The telemetry server's events are small JSON objects (the largest, the
    // remote configuration, a few kilobytes), so 1 MiB leaves room to spare.
    std::size_t maxMessageBytes { 1024 * 1024 };
    // Server events (and malformed packets) waiting for the main thread, by count and by memory
    // held (texts and JSON values, roughly). A server that overruns either is misbehaving: its
    // link goes as maxMessageBytes says; what it sent before still comes, in order.
    std::size_t inboundEvents { 256 };
    std::size_t inboundBytes { 8 * 1024 * 1024 };
    // The share of each drain of the dispatch queue (each frame) that this client's events take:
    // at most eventsPerDrain, and no more once drainBudget is spent (after one at least).
    std::size_t eventsPerDrain { 32 };
    std::chrono::microseconds drainBudget { 4000 };
    // How long destroying the client waits for the network thread. A thread busy beyond that
    // (reading a hostile message, say) runs nothing more and ends by itself.
    std::chrono::milliseconds shutdownWait { 1000 };
    // Diagnostics: runs on the network thread with every message received, before it is read.
    std::function<void(std::string_view message)> beforeReading;
};

// One event as the handlers see it.
struct SocketIoEvent {
    std::string name;
    // The raw payload array: [name, arg0, arg1, ...].
    JsonValue payload;
    // The same array as the server sent it, byte for byte (as built here for the client's own events).
    std::string text;
};

// Client events on the root namespace "/", with their payloads:
//   "connect" [name]; "disconnect" [name, reason] with the reasons "io server disconnect",
//   "io client disconnect", "ping timeout", "transport close" and "transport error";
//   "error" [name, {"message": text, ...}] for a failed attempt, a refused connect, a malformed
//   packet or a handler that threw; "reconnect_attempt", "reconnecting" and "reconnect"
//   [name, attempt]; "reconnect_failed" [name].
// The server cannot raise these: a server event with one of these names is dropped with a warning
// (a few per ten seconds; the rest are counted in one line).
class SocketIoClient {
public:
    using Handler = std::function<void(SocketIoEvent const&)>;

    // `mainThread` must outlive the client; it is drained by the frame loop.
    SocketIoClient(SocketIoOptions options, DispatchQueue& mainThread);
    // Says goodbye to the server briefly and joins the network thread (waiting at most
    // options.shutdownWait); no handler runs afterwards.
    ~SocketIoClient();
    SocketIoClient(SocketIoClient const&) = delete;
    SocketIoClient& operator=(SocketIoClient const&) = delete;

    // Main thread, like everything below. Handlers of one event run in the order added.
    void on(std::string event, Handler handler);
    void off(std::string const& event);

    // Starts connecting (and reconnecting after losses); does nothing while already started.
    void open();
    // Leaves the server and stops reconnecting; "disconnect" runs inside the call when connected.
    void close();

    // Encodes `42["event", argument]` and hands it to the network thread. Fails, sending nothing,
    // while not connected, for a reserved or empty name, or for a packet the server would refuse.
    [[nodiscard]] Result<void> emit(std::string_view event, JsonValue const& argument);
    // As emit(), with the argument already written as JSON text (checked, not re-encoded).
    [[nodiscard]] Result<void> emitText(std::string_view event, std::string_view argumentJson);

    // True from "connect" to "disconnect" (or close()), and only while the link is up.
    bool isOpen() const;
    // The Socket.IO id of the current connection; empty while not connected.
    std::string const& id() const;

    static bool isReservedEvent(std::string_view name);

private:
    class Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace platform
