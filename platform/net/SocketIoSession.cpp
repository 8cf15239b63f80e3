#include "platform/net/SocketIoSession.h"

#include "platform/data/Json.h"
#include "platform/net/SocketIoPacket.h"
#include "platform/net/WebSocketLink.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace platform {

namespace {

using Value = Json::Value;

Value errorData(std::string message)
{
    return Value { { "message", std::move(message) } };
}

// Server packets go through the engine's reader, which refuses nesting deep enough to overflow
// the stack when the value is later copied or written; such a packet reads as malformed.
std::optional<Value> parsed(std::string_view data)
{
    auto value = Json::parse(data);
    if (!value)
        return std::nullopt;
    return std::move(*value);
}

} // namespace

// m_link is the last member built, so its thread starts when the rest of the state is ready.
SocketIoSession::SocketIoSession(SocketIoOptions const& options, SocketIoUrl url, Notify notify)
    : m_options(options)
    , m_url(std::move(url))
    , m_notify(std::move(notify))
    , m_backoff(options.reconnectionDelay, options.reconnectionDelayMax, options.randomizationFactor,
          options.random)
    , m_link(std::make_unique<WebSocketLink>())
{
}

std::shared_ptr<SocketIoSession> SocketIoSession::create(
    SocketIoOptions const& options, SocketIoUrl url, Notify notify)
{
    auto session = std::make_shared<SocketIoSession>(options, std::move(url), std::move(notify));
    session->m_link->start(session);
    return session;
}

SocketIoSession::~SocketIoSession()
{
    shutdown();
}

void SocketIoSession::post(std::function<void()> task)
{
    m_link->post(std::move(task));
}

void SocketIoSession::begin(std::uint64_t epoch)
{
    post([this, epoch] {
        m_epoch = epoch;
        m_backoff.reset();
        m_state = State::Idle;
    });
}

void SocketIoSession::connect(std::uint64_t epoch, bool reconnecting, std::string resource)
{
    post([this, epoch, reconnecting, resource = std::move(resource)]() mutable {
        if (epoch != m_epoch || (reconnecting && m_state != State::WaitingToRetry))
            return;
        auto generation = ++m_generation;
        m_state = State::Connecting;
        m_reconnecting = reconnecting;
        WebSocketLink::Target target { m_url.isSecure(), m_url.host(), m_url.port(), std::move(resource),
            m_options.trustedCertificateFile, m_options.maxMessageBytes };
        WebSocketLink::Listener listener;
        listener.received = [this, generation](std::string text) {
            if (generation == m_generation)
                received(std::move(text));
        };
        listener.closed = [this, generation](std::string reason, WebSocketLink::Loss loss) {
            if (generation != m_generation)
                return;
            if (loss == WebSocketLink::Loss::Oversized) {
                fail("the server sent " + reason + "; the link is dropped");
                return lost("transport error");
            }
            lost(m_state == State::Open ? "transport close" : std::move(reason));
        };
        m_link->connect(std::move(target), std::move(listener));
        m_link->runAfter(m_options.timeout, [this, generation] {
            if (generation == m_generation && (m_state == State::Connecting || m_state == State::Handshaking))
                lost("connection timed out");
        });
    });
}

void SocketIoSession::retry(std::uint64_t epoch)
{
    post([this, epoch] {
        if (epoch == m_epoch)
            scheduleRetry();
    });
}

void SocketIoSession::send(std::uint64_t epoch, std::string frame)
{
    post([this, epoch, frame = std::move(frame)]() mutable {
        if (epoch == m_epoch && m_state == State::Open)
            m_link->send(std::move(frame));
    });
}

void SocketIoSession::end(std::uint64_t epoch)
{
    post([this, epoch] {
        m_epoch = epoch;
        // The goodbye must be queued before dropLink(): closing the connection flushes what is
        // queued but takes nothing new.
        if (m_state == State::Open)
            m_link->send("41");
        dropLink();
    });
}

void SocketIoSession::shutdown()
{
    if (m_shutDown.exchange(true))
        return;
    post([this] {
        // No command names this epoch: whatever is still queued is dropped.
        m_epoch = std::numeric_limits<std::uint64_t>::max();
        if (m_state == State::Open)
            m_link->send("41");
        dropLink();
    });
    // Says goodbye, then joins the network thread (within its bound); the link object stays for
    // the tasks' sake.
    m_link->stop(m_options.shutdownWait);
}

bool SocketIoSession::notify(SocketIoNotice notice, NoticeOrigin origin)
{
    // NOTE: Once shut down, the main half may be gone: nothing more goes to it.
    if (m_shutDown.load(std::memory_order_acquire))
        return true;
    return m_notify(m_epoch, std::move(notice), origin);
}

// Only reports. The link and the state stay as they are, so a malformed packet does not end the
// connection; lost() is the way to do that.
void SocketIoSession::fail(std::string message)
{
    notify({ .kind = SocketIoNotice::Kind::Failed, .data = errorData(std::move(message)) });
}

// A packet the server should not have sent: reported, and held to the inbound bound like events.
void SocketIoSession::serverFault(std::string message)
{
    if (!notify({ .kind = SocketIoNotice::Kind::Failed, .data = errorData(std::move(message)) },
            NoticeOrigin::Server))
        overrun();
}

// The server sends faster than the game takes its events in: a misbehaving link, dropped like a
// broken one and reconnected with the usual back-off. What it sent before waits its turn.
void SocketIoSession::overrun()
{
    fail("the server sends more than the client takes in (at most " + std::to_string(m_options.inboundEvents)
        + " events or " + std::to_string(m_options.inboundBytes) + " bytes waiting); the link is dropped");
    lost("transport error");
}

void SocketIoSession::received(std::string frame)
{
    if (m_options.beforeReading)
        m_options.beforeReading(frame);
    if (m_shutDown.load(std::memory_order_acquire))
        return;
    m_lastReceived = std::chrono::steady_clock::now();
    auto packet = SocketIoPacket::decode(frame);
    if (!packet.ok())
        return serverFault("malformed packet: " + packet.error().message);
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

void SocketIoSession::opened(std::string_view data)
{
    if (m_state != State::Connecting)
        return;
    auto handshake = EngineHandshake::read(data);
    if (!handshake)
        return lost(handshake.error().message);
    m_heartbeatLimit = handshake->pingInterval + handshake->pingTimeout;
    m_maxPayload.store(static_cast<std::size_t>(std::min<std::uint64_t>(
                           handshake->maxPayload, std::numeric_limits<std::size_t>::max())),
        std::memory_order_relaxed);
    m_state = State::Handshaking;
    m_link->send("40");
    watchHeartbeat(m_generation, m_heartbeatLimit);
}

void SocketIoSession::message(SocketIoPacket const& packet, std::string& frame)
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

void SocketIoSession::connected(std::string_view data)
{
    if (m_state != State::Handshaking)
        return;
    auto answer = parsed(data);
    if (!answer || !answer->is_object() || !answer->contains("sid") || !(*answer)["sid"].is_string())
        return lost("malformed Socket.IO connect answer");
    m_state = State::Open;
    m_linkOpen.store(true, std::memory_order_release);
    std::int64_t attempts = m_reconnecting ? m_backoff.attempts() : 0;
    m_backoff.reset();
    notify({ .kind = SocketIoNotice::Kind::Connected,
        .text = (*answer)["sid"].get<std::string>(),
        .attempt = attempts });
}

void SocketIoSession::refused(std::string_view data)
{
    auto answer = parsed(data).value_or(Value {});
    if (!answer.is_object())
        answer
            = errorData(answer.is_string() ? answer.get<std::string>() : "connection refused by the server");
    if (m_state == State::Open) {
        // Refused after it let us in: the link is gone all the same, so it goes as any lost link
        // does, disconnect and reconnection included.
        notify({ .kind = SocketIoNotice::Kind::Failed, .data = std::move(answer) });
        return lost("transport error");
    }
    dropLink();
    // As the official client: a refusal from the server's middleware is not retried.
    notify({ .kind = SocketIoNotice::Kind::Refused, .data = std::move(answer) });
}

void SocketIoSession::serverDisconnected()
{
    dropLink();
    // The server sent us away on purpose: coming straight back would defeat that.
    notify({ .kind = SocketIoNotice::Kind::ServerDisconnected });
}

void SocketIoSession::event(std::string_view data, std::string& frame)
{
    if (m_state != State::Open)
        return;
    auto payload = parsed(data).value_or(Value {});
    if (m_shutDown.load(std::memory_order_acquire))
        return;
    if (!payload.is_array() || payload.empty() || !payload[0].is_string())
        return serverFault("malformed packet: event payload is not an array led by a name: "
            + SocketIoPacket::excerpt(frame));
    auto name = payload[0].get<std::string>();
    // NOTE: Logged by the main half: this thread may outlive the log's sinks at the end.
    auto const kind
        = SocketIoClient::isReservedEvent(name) ? SocketIoNotice::Kind::Ignored : SocketIoNotice::Kind::Event;
    std::string raw;
    if (kind == SocketIoNotice::Kind::Event) {
        // The frame becomes the raw payload in place: one copy of the text, not two.
        frame.erase(0, static_cast<std::size_t>(data.data() - frame.data()));
        raw = std::move(frame);
    } else {
        payload = Value {};
    }
    if (!notify({ .kind = kind, .text = std::move(name), .data = std::move(payload), .raw = std::move(raw) },
            NoticeOrigin::Server))
        overrun();
}

// One timer sleeps, then compares the silence with the limit and sleeps again for what is left, so
// frames need not restart it. With a limit of 45000 ms and the last frame 15000 ms ago, it waits
// another 30001 ms. The extra millisecond makes up for the fraction duration_cast cuts off;
// without it the check could wake just short of the limit and spin.
void SocketIoSession::watchHeartbeat(std::uint64_t generation, std::chrono::milliseconds wait)
{
    m_link->runAfter(wait, [this, generation] {
        if (generation != m_generation || (m_state != State::Open && m_state != State::Handshaking))
            return;
        auto silent = std::chrono::steady_clock::now() - m_lastReceived;
        if (silent >= m_heartbeatLimit)
            return lost("ping timeout");
        auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(m_heartbeatLimit - silent);
        watchHeartbeat(generation, rest + std::chrono::milliseconds(1));
    });
}

// The link is gone: tell the main half, then try again unless told not to.
void SocketIoSession::lost(std::string reason)
{
    // Must be read before dropLink(), which sets the state to Idle.
    bool wasOpen = m_state == State::Open;
    dropLink();
    if (wasOpen)
        notify({ .kind = SocketIoNotice::Kind::Disconnected, .text = std::move(reason) });
    else
        fail(std::move(reason));
    scheduleRetry();
}

void SocketIoSession::scheduleRetry()
{
    if (m_shutDown.load(std::memory_order_acquire))
        return;
    if (m_options.reconnection == Reconnection::Off) {
        notify({ .kind = SocketIoNotice::Kind::Stopped });
        return;
    }
    if (m_backoff.attempts() >= m_options.reconnectionAttempts) {
        notify({ .kind = SocketIoNotice::Kind::GaveUp });
        return;
    }
    auto delay = m_backoff.duration();
    auto attempt = m_backoff.attempts();
    auto generation = ++m_generation;
    m_state = State::WaitingToRetry;
    m_link->runAfter(delay, [this, generation, attempt] {
        if (generation == m_generation && m_state == State::WaitingToRetry)
            notify({ .kind = SocketIoNotice::Kind::AttemptDue, .attempt = attempt });
    });
}

// Raising the generation silences the old connection's callbacks, its time-out, the heartbeat and
// a pending retry in one step. The callers that report to the client do so afterwards, when the
// state is already Idle.
void SocketIoSession::dropLink()
{
    m_link->close();
    m_linkOpen.store(false, std::memory_order_release);
    m_state = State::Idle;
    ++m_generation;
}

} // namespace platform
