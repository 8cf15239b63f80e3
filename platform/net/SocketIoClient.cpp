#include "platform/net/SocketIoClient.h"

#include "platform/core/Log.h"
#include "platform/net/ReconnectBackoff.h"
#include "platform/net/SocketIoPacket.h"
#include "platform/net/WebSocketLink.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <vector>

namespace platform {

namespace {

constexpr std::array<std::string_view, 7> clientEvents = { "connect", "disconnect", "error", "reconnect",
    "reconnecting", "reconnect_attempt", "reconnect_failed" };
// Names the official client refuses to emit, because the server reserves them.
constexpr std::array<std::string_view, 6> serverReservedEvents = { "connect", "connect_error", "disconnect",
    "disconnecting", "newListener", "removeListener" };

using Json = nlohmann::ordered_json;

Json errorData(std::string message) { return Json { { "message", std::move(message) } }; }

} // namespace

// Two halves share this object. The main half (handlers, id, open flag, epoch) is touched only on
// the main thread; the network half (link state, back-off, timers) only on the link's thread.
// They talk by posting: to the dispatch queue one way, to the link the other way. Every posted
// task carries the epoch it belongs to, and open()/close() start a new one, so nothing from an
// earlier session ever reaches a handler.
class SocketIoClient::Impl : public std::enable_shared_from_this<SocketIoClient::Impl> {
public:
    Impl(SocketIoOptions options, DispatchQueue& mainThread)
        : m_options(std::move(options))
        , m_mainThread(mainThread)
        , m_url(SocketIoUrl::parse(m_options.url))
        , m_backoff(m_options.reconnectionDelay, m_options.reconnectionDelayMax, m_options.randomizationFactor,
              m_options.random)
    {
    }

    // ---- Main thread ----

    void on(std::string event, Handler handler) { m_handlers[std::move(event)].push_back(std::move(handler)); }
    void off(std::string const& event) { m_handlers.erase(event); }

    void open()
    {
        if (m_started || m_destroyed)
            return;
        if (!m_url.ok()) {
            deliver("error", errorData(m_url.error().message));
            return;
        }
        m_started = true;
        auto epoch = ++m_epoch;
        m_link->post([this, epoch] { beginEpoch(epoch); });
        startAttempt(epoch, false);
    }

    void close()
    {
        if (!m_started)
            return;
        m_started = false;
        auto epoch = ++m_epoch;
        m_link->post([this, epoch] { endEpoch(epoch); });
        if (std::exchange(m_open, false)) {
            m_id.clear();
            deliver("disconnect", "io client disconnect");
        }
    }

    void shutdown()
    {
        m_destroyed = true;
        ++m_epoch;
        m_handlers.clear();
        auto epoch = m_epoch;
        m_link->post([this, epoch] { endEpoch(epoch); });
        // Runs the goodbye, then joins the network thread: no network task touches us afterwards.
        m_link->stop();
    }

    Result<void> emitFrame(std::string_view event, std::string const& argumentJson)
    {
        if (event.empty())
            return fail("cannot emit an event without a name");
        if (std::find(serverReservedEvents.begin(), serverReservedEvents.end(), event) != serverReservedEvents.end())
            return fail("\"" + std::string(event) + "\" is a reserved event name");
        if (!m_open || !m_linkOpen.load(std::memory_order_acquire))
            return fail("not connected");
        std::string frame;
        try {
            frame = SocketIoPacket::encodeEvent(Json(std::string(event)).dump(), argumentJson);
        } catch (std::exception const& error) {
            return fail(std::string("cannot encode the event: ") + error.what());
        }
        if (frame.size() > m_maxPayload.load(std::memory_order_relaxed))
            return fail("the packet is larger than the server accepts");
        m_link->post([this, epoch = m_epoch, frame = std::move(frame)]() mutable {
            if (epoch == m_netEpoch && m_state == State::Open)
                m_link->send(std::move(frame));
        });
        return {};
    }

    bool isOpen() const { return m_open; }
    std::string const& id() const { return m_id; }

private:
    enum class State { Idle, Connecting, Handshaking, Open, WaitingToRetry };

    void deliver(std::string const& name, Json argument)
    {
        Json payload = Json::array({ name, std::move(argument) });
        deliverPayload(name, std::move(payload), {});
    }
    void deliver(std::string const& name)
    {
        deliverPayload(name, Json::array({ name }), {});
    }

    void deliverPayload(std::string const& name, Json payload, std::string text)
    {
        auto found = m_handlers.find(name);
        if (found == m_handlers.end())
            return;
        SocketIoEvent event { name, std::move(payload), std::move(text) };
        if (event.text.empty())
            event.text = event.payload.dump();
        // A handler may add or remove handlers, or close the client: run the ones we had.
        auto handlers = found->second;
        auto epoch = m_epoch;
        for (auto& handler : handlers) {
            if (m_destroyed)
                return;
            try {
                handler(event);
            } catch (std::exception const& error) {
                reportHandlerFailure(name, error.what());
            } catch (...) {
                reportHandlerFailure(name, "unknown exception");
            }
            if (m_epoch != epoch)
                return;
        }
    }

    void reportHandlerFailure(std::string const& name, std::string const& what)
    {
        if (name == "error") {
            // The error handler itself failed: the log is the only place left to say so.
            Log::error("Socket.IO error handler failed: " + what);
            return;
        }
        deliver("error", errorData("handler of \"" + name + "\" failed: " + what));
    }

    // Reads the query on the main thread, then lets the network half connect with it.
    void startAttempt(std::uint64_t epoch, bool reconnecting)
    {
        SocketIoQuery query;
        if (m_options.query) {
            try {
                query = m_options.query();
            } catch (std::exception const& error) {
                deliver("error", errorData(std::string("handshake query failed: ") + error.what()));
                m_link->post([this, epoch] {
                    if (epoch == m_netEpoch)
                        scheduleRetry();
                });
                return;
            }
        }
        std::string resource = m_url->target(query);
        m_link->post([this, epoch, reconnecting, resource = std::move(resource)]() mutable {
            connect(epoch, reconnecting, std::move(resource));
        });
    }

    // Runs `task` on the main thread if the client and the epoch still stand by then.
    void toMain(std::function<void(Impl&)> task)
    {
        m_mainThread.post([weak = weak_from_this(), epoch = m_netEpoch, task = std::move(task)] {
            auto self = weak.lock();
            if (!self || self->m_destroyed || self->m_epoch != epoch)
                return;
            task(*self);
        });
    }

    // ---- Network thread ----

    void beginEpoch(std::uint64_t epoch)
    {
        m_netEpoch = epoch;
        m_backoff.reset();
        m_state = State::Idle;
    }

    void endEpoch(std::uint64_t epoch)
    {
        m_netEpoch = epoch;
        if (m_state == State::Open)
            m_link->send("41");
        m_link->close();
        m_linkOpen.store(false, std::memory_order_release);
        m_state = State::Idle;
        ++m_generation;
    }

    void connect(std::uint64_t epoch, bool reconnecting, std::string resource)
    {
        if (epoch != m_netEpoch || (reconnecting && m_state != State::WaitingToRetry))
            return;
        auto generation = ++m_generation;
        m_state = State::Connecting;
        m_reconnecting = reconnecting;
        WebSocketLink::Target target { m_url->isSecure(), m_url->host(), m_url->port(), std::move(resource),
            m_options.trustedCertificateFile };
        WebSocketLink::Listener listener;
        listener.received = [this, generation](std::string text) {
            if (generation == m_generation)
                received(text);
        };
        listener.closed = [this, generation](std::string reason) {
            if (generation == m_generation)
                lost(m_state == State::Open ? "transport close" : std::move(reason));
        };
        m_link->connect(std::move(target), std::move(listener));
        m_link->runAfter(m_options.timeout, [this, generation] {
            if (generation == m_generation && (m_state == State::Connecting || m_state == State::Handshaking))
                lost("connection timed out");
        });
    }

    void received(std::string const& frame)
    {
        m_lastReceived = std::chrono::steady_clock::now();
        auto packet = SocketIoPacket::decode(frame);
        if (!packet.ok())
            return reportMalformed(packet.error().message);
        switch (packet->engine) {
        case EnginePacketType::Open:
            return opened(packet->data);
        case EnginePacketType::Ping:
            m_link->send("3");
            return;
        case EnginePacketType::Close:
            return lost("transport close");
        case EnginePacketType::Message:
            return message(*packet, frame);
        case EnginePacketType::Pong:
        case EnginePacketType::Upgrade:
        case EnginePacketType::Noop:
            return;
        }
    }

    void opened(std::string_view data)
    {
        if (m_state != State::Connecting)
            return;
        auto handshake = Json::parse(data, nullptr, false);
        if (!handshake.is_object())
            return lost("malformed Engine.IO handshake");
        auto number = [&](char const* key, std::int64_t fallback) {
            auto found = handshake.find(key);
            return found != handshake.end() && found->is_number_integer() && found->get<std::int64_t>() > 0
                ? found->get<std::int64_t>()
                : fallback;
        };
        m_heartbeatLimit = std::chrono::milliseconds(number("pingInterval", 25000) + number("pingTimeout", 20000));
        m_maxPayload.store(static_cast<std::size_t>(number("maxPayload", 1000000)), std::memory_order_relaxed);
        m_state = State::Handshaking;
        m_link->send("40");
        watchHeartbeat(m_generation, m_heartbeatLimit);
    }

    void message(SocketIoPacket const& packet, std::string const& frame)
    {
        if (packet.space != "/")
            return;
        switch (packet.socket) {
        case SocketPacketType::Connect:
            return connected(packet.data);
        case SocketPacketType::ConnectError:
            return refused(packet.data);
        case SocketPacketType::Disconnect:
            return serverDisconnected();
        case SocketPacketType::Event:
            return event(packet.data, frame);
        case SocketPacketType::Ack:
        case SocketPacketType::BinaryEvent:
        case SocketPacketType::BinaryAck:
            // We never ask for acknowledgements and carry no binary data.
            return;
        }
    }

    void connected(std::string_view data)
    {
        if (m_state != State::Handshaking)
            return;
        auto answer = Json::parse(data, nullptr, false);
        if (!answer.is_object() || !answer.contains("sid") || !answer["sid"].is_string())
            return lost("malformed Socket.IO connect answer");
        m_state = State::Open;
        m_linkOpen.store(true, std::memory_order_release);
        std::int64_t attempts = m_reconnecting ? m_backoff.attempts() : 0;
        m_backoff.reset();
        toMain([sid = answer["sid"].get<std::string>(), attempts](Impl& self) {
            self.m_open = true;
            self.m_id = sid;
            if (attempts > 0)
                self.deliver("reconnect", attempts);
            self.deliver("connect");
        });
    }

    void refused(std::string_view data)
    {
        auto answer = Json::parse(data, nullptr, false);
        if (!answer.is_object())
            answer = errorData(answer.is_string() ? answer.get<std::string>() : "connection refused by the server");
        dropLink();
        // As the official client: a refusal from the server's middleware is not retried.
        toMain([answer = std::move(answer)](Impl& self) mutable {
            self.m_started = false;
            self.deliver("error", std::move(answer));
        });
    }

    void serverDisconnected()
    {
        dropLink();
        // The server sent us away on purpose: coming straight back would defeat that.
        toMain([](Impl& self) {
            self.m_started = false;
            if (std::exchange(self.m_open, false)) {
                self.m_id.clear();
                self.deliver("disconnect", "io server disconnect");
            }
        });
    }

    void event(std::string_view data, std::string const& frame)
    {
        if (m_state != State::Open)
            return;
        auto payload = Json::parse(data, nullptr, false);
        if (!payload.is_array() || payload.empty() || !payload[0].is_string())
            return reportMalformed("event payload is not an array led by a name: " + frame.substr(0, 200));
        auto name = payload[0].get<std::string>();
        if (isReservedEvent(name)) {
            Log::warning("Socket.IO: ignored a server event named like a client event: " + name);
            return;
        }
        toMain([name = std::move(name), payload = std::move(payload), text = std::string(data)](Impl& self) mutable {
            self.deliverPayload(name, std::move(payload), std::move(text));
        });
    }

    void reportMalformed(std::string problem)
    {
        toMain([problem = std::move(problem)](Impl& self) {
            self.deliver("error", errorData("malformed packet: " + problem));
        });
    }

    void watchHeartbeat(std::uint64_t generation, std::chrono::milliseconds wait)
    {
        m_link->runAfter(wait, [this, generation] {
            if (generation != m_generation || (m_state != State::Open && m_state != State::Handshaking))
                return;
            auto silent = std::chrono::steady_clock::now() - m_lastReceived;
            if (silent >= m_heartbeatLimit)
                return lost("ping timeout");
            watchHeartbeat(generation,
                std::chrono::duration_cast<std::chrono::milliseconds>(m_heartbeatLimit - silent) + std::chrono::milliseconds(1));
        });
    }

    // The link is gone: tell the main half, then try again unless told not to.
    void lost(std::string reason)
    {
        bool wasOpen = m_state == State::Open;
        dropLink();
        if (wasOpen) {
            toMain([reason](Impl& self) {
                if (std::exchange(self.m_open, false)) {
                    self.m_id.clear();
                    self.deliver("disconnect", reason);
                }
            });
        } else {
            toMain([reason](Impl& self) { self.deliver("error", errorData(reason)); });
        }
        scheduleRetry();
    }

    void scheduleRetry()
    {
        if (m_options.reconnection == Reconnection::Off) {
            toMain([](Impl& self) { self.m_started = false; });
            return;
        }
        if (m_backoff.attempts() >= m_options.reconnectionAttempts) {
            toMain([](Impl& self) {
                self.m_started = false;
                self.deliver("reconnect_failed");
            });
            return;
        }
        auto delay = m_backoff.duration();
        auto attempt = m_backoff.attempts();
        auto generation = ++m_generation;
        m_state = State::WaitingToRetry;
        m_link->runAfter(delay, [this, generation, attempt] {
            if (generation != m_generation || m_state != State::WaitingToRetry)
                return;
            toMain([attempt](Impl& self) {
                auto epoch = self.m_epoch;
                self.deliver("reconnect_attempt", attempt);
                self.deliver("reconnecting", attempt);
                if (self.m_epoch == epoch && !self.m_destroyed)
                    self.startAttempt(epoch, true);
            });
        });
    }

    void dropLink()
    {
        m_link->close();
        m_linkOpen.store(false, std::memory_order_release);
        m_state = State::Idle;
        ++m_generation;
    }

    SocketIoOptions m_options;
    DispatchQueue& m_mainThread;
    Result<SocketIoUrl> m_url;

    // Main half.
    std::map<std::string, std::vector<Handler>, std::less<>> m_handlers;
    std::string m_id;
    std::uint64_t m_epoch { 0 };
    bool m_open { false };
    bool m_started { false };
    bool m_destroyed { false };

    // Read by both halves.
    std::atomic<bool> m_linkOpen { false };
    std::atomic<std::size_t> m_maxPayload { 1000000 };

    // Network half.
    std::uint64_t m_netEpoch { 0 };
    std::uint64_t m_generation { 0 };
    State m_state { State::Idle };
    bool m_reconnecting { false };
    ReconnectBackoff m_backoff;
    std::chrono::milliseconds m_heartbeatLimit { 45000 };
    std::chrono::steady_clock::time_point m_lastReceived;

    // Last, so that it is the first to go: its thread is joined before the rest is destroyed.
    // Never reset while the thread runs: network tasks reach the link through this pointer.
    std::unique_ptr<WebSocketLink> m_link { std::make_unique<WebSocketLink>() };
};

SocketIoClient::SocketIoClient(SocketIoOptions options, DispatchQueue& mainThread)
    : m_impl(std::make_shared<Impl>(std::move(options), mainThread))
{
}

SocketIoClient::~SocketIoClient() { m_impl->shutdown(); }

void SocketIoClient::on(std::string event, Handler handler) { m_impl->on(std::move(event), std::move(handler)); }
void SocketIoClient::off(std::string const& event) { m_impl->off(event); }
void SocketIoClient::open() { m_impl->open(); }
void SocketIoClient::close() { m_impl->close(); }
bool SocketIoClient::isOpen() const { return m_impl->isOpen(); }
std::string const& SocketIoClient::id() const { return m_impl->id(); }

Result<void> SocketIoClient::emit(std::string_view event, nlohmann::ordered_json const& argument)
{
    std::string text;
    try {
        text = argument.dump();
    } catch (std::exception const& error) {
        return fail(std::string("cannot encode the argument: ") + error.what());
    }
    return m_impl->emitFrame(event, text);
}

Result<void> SocketIoClient::emitText(std::string_view event, std::string_view argumentJson)
{
    if (!nlohmann::json::accept(argumentJson))
        return fail("the argument is not JSON text");
    return m_impl->emitFrame(event, std::string(argumentJson));
}

bool SocketIoClient::isReservedEvent(std::string_view name)
{
    return std::find(clientEvents.begin(), clientEvents.end(), name) != clientEvents.end();
}

} // namespace platform
