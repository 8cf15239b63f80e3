// WebSocketLink.h: one WebSocket connection at a time (ws or wss), run on a network thread of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

// The only door to Boost.Beast: everything that includes it stays in WebSocketLink.cpp.
//
// Threads: post() and runAfter() may be called from any thread. Everything else, and every
// listener call, happens on the link's network thread (inside a posted task or a listener).
class WebSocketLink {
public:
    struct Target {
        bool secure { false };
        std::string host;
        std::string port;
        std::string resource; // Path and query of the HTTP upgrade request.
        std::string trustedCertificateFile; // wss: extra PEM certificates to trust; empty for none.
        // A longer message ends the connection (Loss::Oversized) before it is held whole.
        std::size_t maxMessageBytes { 1024 * 1024 };
    };

    enum class Loss { Closed, Oversized };

    struct Listener {
        std::function<void()> opened; // The WebSocket handshake succeeded.
        std::function<void(std::string text)> received; // One text message.
        std::function<void(std::string reason, Loss loss)> closed; // Lost or refused; called once, last.
    };

    WebSocketLink();
    ~WebSocketLink(); // stop()
    WebSocketLink(WebSocketLink const&) = delete;
    WebSocketLink& operator=(WebSocketLink const&) = delete;

    // Starts the network thread, which keeps `owner` (the object whose tasks it runs) alive until
    // it ends. Once, before anything is posted.
    void start(std::shared_ptr<void> owner);
    // Any thread but the network one. Closes the connection briefly and gracefully, then stops
    // the network thread and waits for it, its teardown included, at most `wait`: a thread still
    // busy after that (in a long read, say) runs no further task and is left to end by itself,
    // releasing the owner when it does. Later posts never run. Idempotent; on the network thread
    // it does nothing.
    void stop(std::chrono::milliseconds wait = std::chrono::milliseconds(1000));
    void post(std::function<void()> task);
    void runAfter(std::chrono::milliseconds delay, std::function<void()> task);

    // Replaces the current connection, whose listener hears nothing more.
    void connect(Target target, Listener listener);
    // Queued behind earlier messages; dropped when there is no open connection.
    void send(std::string text);
    // Sends what is queued, then closes the WebSocket; the listener hears nothing more.
    void close();

private:
    struct Impl;
    // How the network thread ends: told by stop(), which waits for it against its deadline.
    struct Ending {
        std::mutex mutex;
        std::condition_variable changed;
        bool ran { false }; // No task runs any more.
        bool handedOver { false }; // stop() is done with the state: the thread may tear it down.
        bool done { false }; // Torn down.
    };

    // Shared with the network thread, which may outlive this object after stop(); none once the
    // thread has taken it over.
    std::shared_ptr<Impl> m_impl;
    std::shared_ptr<Ending> m_ending { std::make_shared<Ending>() };
    std::atomic<bool> m_stopped { false };
};

} // namespace platform
