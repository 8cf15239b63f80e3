// SocketIoProbe.h: a probe that records what a Socket.IO client delivers, and a client connected
// to the test peer with short delays, for the client's tests.
#pragma once

#include "platform/net/SocketIoClient.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace netprobe {

using namespace std::chrono_literals;
using platform::SocketIoClient;
using platform::SocketIoEvent;
using support::SocketPeer;

constexpr char const* clientEvents[] = { "connect", "disconnect", "error", "reconnect", "reconnecting",
    "reconnect_attempt", "reconnect_failed" };

// Records every event a client delivers, when (and in which drain, for tests that count drains),
// and whether it came on the main thread.
struct Probe {
    struct Seen {
        SocketIoEvent event;
        std::chrono::steady_clock::time_point at;
        std::size_t drain { 0 };
    };
    std::vector<Seen> seen;
    std::size_t drains { 0 };
    bool offMainThread { false };
    std::thread::id mainThread { std::this_thread::get_id() };

    void listen(SocketIoClient& client, std::string const& name)
    {
        client.on(name, [this](SocketIoEvent const& event) {
            offMainThread |= std::this_thread::get_id() != mainThread;
            seen.push_back({ event, std::chrono::steady_clock::now(), drains });
        });
    }
    void listenToClientEvents(SocketIoClient& client)
    {
        for (auto const* name : clientEvents)
            listen(client, name);
    }
    std::size_t count(std::string_view name) const
    {
        return std::count_if(seen.begin(), seen.end(), [&](Seen const& s) { return s.event.name == name; });
    }
    std::vector<Seen> all(std::string_view name) const
    {
        std::vector<Seen> result;
        std::copy_if(seen.begin(), seen.end(), std::back_inserter(result),
            [&](Seen const& s) { return s.event.name == name; });
        return result;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (auto const& s : seen)
            result.push_back(s.event.name);
        return result;
    }
};

inline platform::SocketIoOptions fastOptions(SocketPeer const& peer)
{
    platform::SocketIoOptions options;
    options.url = peer.url();
    options.reconnectionDelay = 100ms;
    options.reconnectionDelayMax = 400ms;
    options.randomizationFactor = 0;
    options.timeout = 1000ms;
    return options;
}

// A client wired to a probe, opened, connected, and seen connected by the peer.
struct Connected {
    platform::DispatchQueue queue;
    Probe probe;
    SocketIoClient client;

    Connected(SocketPeer& peer, platform::SocketIoOptions options)
        : client(std::move(options), queue)
    {
        probe.listenToClientEvents(client);
        auto before = peer.connections().size();
        client.open();
        EXPECT_TRUE(waitFor([&] { return client.isOpen() && peer.connections().size() > before; }))
            << "never connected";
    }
    bool waitFor(std::function<bool()> done, std::chrono::milliseconds timeout = 10s)
    {
        return SocketPeer::waitUntil(queue, std::move(done), timeout);
    }
    // As waitFor, numbering the drains in the probe, so that each event tells which one it came in.
    bool drainUntil(std::function<bool()> done, std::chrono::milliseconds timeout = 10s)
    {
        return SocketPeer::waitUntil(
            queue,
            [&] {
                ++probe.drains;
                return done();
            },
            timeout);
    }
};

} // namespace netprobe
