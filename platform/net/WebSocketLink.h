// WebSocketLink.h: one WebSocket connection at a time (ws or wss), run on a network thread of its own.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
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
    };

    struct Listener {
        std::function<void()> opened; // The WebSocket handshake succeeded.
        std::function<void(std::string text)> received; // One text message.
        std::function<void(std::string reason)> closed; // Lost or refused; called once, last.
    };

    WebSocketLink();
    ~WebSocketLink(); // stop()
    WebSocketLink(WebSocketLink const&) = delete;
    WebSocketLink& operator=(WebSocketLink const&) = delete;

    // Any thread but the network one. Closes the connection briefly and gracefully, then stops
    // and joins the network thread; later posts never run. Idempotent.
    void stop();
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
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
