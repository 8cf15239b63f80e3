// SocketPeer.h: runs the Socket.IO test peer (node, tests/peer) on the loopback address and scripts it.
#pragma once

#include "platform/core/DispatchQueue.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace support {

struct PeerSettings {
    int pingInterval { 300 }; // ms; the server pings this often.
    // ms; a pong later than this drops the client, and a client hears nothing for at most
    // interval + timeout. Generous, so that a loaded test machine does not lose connections.
    int pingTimeout { 1000 };
    int initCode { 7 }; // The "code" of every "sc_init_session" answer.
    std::string path { "/publish/" };
    // Both set: the server speaks TLS (wss) with this PEM key and certificate.
    std::string tlsKeyFile {};
    std::string tlsCertificateFile {};
};

// One client connection as the server saw it.
struct PeerConnection {
    std::string sid;
    std::string url; // The request target, path and query, as received.
    std::string queryText; // The query part of it, undecoded.
    std::vector<std::pair<std::string, std::string>> query; // Decoded, in order.
};

struct PeerEvent {
    std::string sid;
    std::string name;
    nlohmann::json args; // The arguments after the name.
};

struct PeerDisconnect {
    std::string sid;
    std::string reason;
};

// A server that sends one event again and again.
struct PeerFlood {
    std::string event { "sc_ad_log" };
    std::size_t bytes { 1024 }; // Of the argument's JSON, about.
    enum class Shape { Text, Keys } shape { Shape::Text }; // One long text, or many short keys.
    int rate { 0 }; // Events a second; 0: as fast as the socket takes them.
    int count { 0 }; // 0: no limit.
    int durationMs { 0 }; // 0: no limit.
    bool every { false }; // Later connections are flooded too, until stopFlood().
    std::string raw {}; // When set, sent as each Engine.IO message in place of the event (see sendRaw).
};

// How one socket's flood ended: "count", "duration", "disconnect" or "stopped".
struct PeerFloodEnd {
    std::string sid;
    long long sent { 0 };
    std::string reason;
};

// Texts a hostile server sends through sendRaw(): arrays nested `depth` deep ("[[[...]]]"), and
// `count` times "é", whose two bytes a cut at an odd length splits.
inline std::string nestedArrays(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}
inline std::string accents(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "\xc3\xa9";
    return text;
}

class SocketPeer {
public:
    // Starts node with the peer and its server on a free port. Throws std::runtime_error saying
    // what to install when node or the peer's packages are missing.
    explicit SocketPeer(PeerSettings settings = {});
    ~SocketPeer();
    SocketPeer(SocketPeer const&) = delete;
    SocketPeer& operator=(SocketPeer const&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/publish/" ("https" with TLS)
    std::string url() const;

    // Stops and starts the server on the same port; the records stay.
    void stopServer();
    void startServer();
    // Freezes and thaws the whole node process: a server that stays connected and says nothing.
    void pause();
    void resume();

    // Sends a control command and waits for its reply (throws std::runtime_error without one).
    nlohmann::json command(nlohmann::json command);
    void emit(std::string const& event, nlohmann::json args, std::string const& sid = {});
    // Sends `text` as one Engine.IO message: "4" + text.
    void sendRaw(std::string const& text);
    void sendClientConfig(nlohmann::json payload);
    void sendRemoteConfig(nlohmann::json payload);
    void disconnectClients();
    // Floods the connected clients (and, with `every`, each later one).
    void flood(PeerFlood const& flood);
    void stopFlood();
    // Keys of peer.js's state: initCode, answerInit, refuse, quiet.
    void configure(nlohmann::json settings);

    std::vector<PeerConnection> connections() const;
    std::vector<PeerEvent> events() const;
    std::vector<PeerEvent> events(std::string_view name) const;
    std::vector<PeerDisconnect> disconnects() const;
    std::vector<PeerFloodEnd> floodEnds() const;

    // Drains `queue` (as the frame loop would) until done() holds or the time is up.
    static bool waitUntil(platform::DispatchQueue& queue, std::function<bool()> done,
        std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void shutdown();
    void readLoop();
    void handleLine(std::string const& line);
    void writeLine(std::string const& line);

    PeerSettings m_settings;
    int m_pid { -1 };
    int m_toPeer { -1 };
    int m_fromPeer { -1 };
    int m_port { 0 };
    bool m_paused { false };
    std::thread m_reader;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_nextId { 1 };
    std::map<int, nlohmann::json> m_replies;
    std::vector<PeerConnection> m_connections;
    std::vector<PeerEvent> m_events;
    std::vector<PeerDisconnect> m_disconnects;
    std::vector<PeerFloodEnd> m_floodEnds;
    bool m_exited { false };
};

} // namespace support
