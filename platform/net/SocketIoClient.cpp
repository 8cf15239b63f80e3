#include "platform/net/SocketIoClient.h"

#include "platform/core/Log.h"
#include "platform/core/LogRepeatLimit.h"
#include "platform/data/Json.h"
#include "platform/net/SocketIoInbox.h"
#include "platform/net/SocketIoPacket.h"
#include "platform/net/SocketIoSession.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace platform {

namespace {

// Consulted by isReservedEvent() alone. emitFrame() checks the list below instead, so "error"
// counts as reserved here and can still be emitted.
constexpr std::array<std::string_view, 7> clientEvents = { "connect", "disconnect", "error", "reconnect",
    "reconnecting", "reconnect_attempt", "reconnect_failed" };
// Names the official client refuses to emit, because the server reserves them.
constexpr std::array<std::string_view, 6> serverReservedEvents
    = { "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener" };

using Value = Json::Value;

Value errorData(std::string message)
{
    return Value { { "message", std::move(message) } };
}

} // namespace

// The main half of the client: handlers, the id and the open flag, touched only on the main
// thread. The network half (SocketIoSession) reports through notices that this half receives
// through the inbox, a bounded share of them each time the dispatch queue is drained. open()
// and close() each start a new epoch, and a notice of an older epoch is dropped, so nothing from
// an earlier session ever reaches a handler.
class SocketIoClient::Impl : public std::enable_shared_from_this<SocketIoClient::Impl> {
public:
    // The URL is parsed from m_options because options has been moved from by then; m_options must
    // stay declared before m_url. A parse failure is kept for open() to report.
    Impl(SocketIoOptions options, DispatchQueue& mainThread)
        : m_options(std::move(options))
        , m_mainThread(mainThread)
        , m_url(SocketIoUrl::parse(m_options.url))
    {
    }

    // Two-step construction: the network half needs a weak reference to this object.
    void start()
    {
        SocketIoInbox::Limits limits { m_options.inboundEvents, m_options.inboundBytes,
            m_options.eventsPerDrain, m_options.drainBudget };
        m_inbox = std::make_shared<SocketIoInbox>(
            m_mainThread, limits, [weak = weak_from_this()](std::uint64_t epoch, SocketIoNotice notice) {
                // Locked for the whole notice: a handler may destroy the client meanwhile.
                auto self = weak.lock();
                if (self && !self->m_destroyed && self->m_epoch == epoch)
                    self->handle(std::move(notice));
            });
        // NOTE: The network thread holds the inbox, never this object: it may outlive the client.
        m_session = SocketIoSession::create(m_options, m_url.ok() ? *m_url : SocketIoUrl {},
            [inbox = m_inbox](std::uint64_t epoch, SocketIoNotice notice, NoticeOrigin origin) {
                return inbox->push(epoch, std::move(notice), origin);
            });
    }

    void on(std::string event, Handler handler)
    {
        m_handlers[std::move(event)].push_back(std::move(handler));
    }
    // Removes all handlers of the event at once; a delivery already under way still finishes with
    // its own copy.
    void off(std::string const& event) { m_handlers.erase(event); }

    void open()
    {
        if (m_started || m_destroyed)
            return;
        if (!m_url.ok()) {
            // m_started stays false, so every further open() reports the bad URL again.
            deliver("error", errorData(m_url.error().message));
            return;
        }
        m_started = true;
        // A first open() gives epoch 1, close() 2 and the next open() 3.
        auto epoch = ++m_epoch;
        m_session->begin(epoch);
        startAttempt(epoch, false);
    }

    void close()
    {
        if (!m_started || m_destroyed)
            return;
        // Cleared before "disconnect" is delivered, so that a handler can call open() again from
        // inside it.
        m_started = false;
        m_session->end(++m_epoch);
        // Closing while still connecting raises no "disconnect", as no "connect" came before it.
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
        // First, so that a network thread that outlives the wait below posts nothing any more.
        m_inbox->close();
        m_session->shutdown();
    }

    Result<void> emitFrame(std::string_view event, std::string const& argumentJson)
    {
        if (event.empty())
            return fail("cannot emit an event without a name");
        if (std::find(serverReservedEvents.begin(), serverReservedEvents.end(), event)
            != serverReservedEvents.end())
            return fail("\"" + std::string(event) + "\" is a reserved event name");
        if (!isOpen())
            return fail("not connected");
        std::string frame;
        try {
            frame = SocketIoPacket::encodeEvent(Value(std::string(event)).dump(), argumentJson);
        } catch (std::exception const& error) {
            return fail(std::string("cannot encode the event: ") + error.what());
        }
        if (frame.size() > m_session->maxPayload())
            return fail("the packet is larger than the server accepts");
        m_session->send(m_epoch, std::move(frame));
        return {};
    }

    // The link may be gone before its notice is drained: an emit then would fail, so callers
    // that keep messages for later are told at once.
    bool isOpen() const { return m_open && m_session->isLinkOpen(); }
    std::string const& id() const { return m_id; }

private:
    void handle(SocketIoNotice notice)
    {
        using Kind = SocketIoNotice::Kind;
        // A handler may close or destroy the client: a notice that raises two events checks
        // in between.
        auto epoch = m_epoch;
        auto stillCurrent = [&] { return m_epoch == epoch && !m_destroyed; };
        switch (notice.kind) {
        case Kind::Connected:
            m_open = true;
            m_id = std::move(notice.text);
            if (notice.attempt > 0)
                deliver("reconnect", notice.attempt);
            if (stillCurrent())
                deliver("connect");
            return;
        case Kind::Disconnected:
            return disconnected(notice.text);
        case Kind::Failed:
            return deliver("error", std::move(notice.data));
        case Kind::Refused:
            m_started = false;
            return deliver("error", std::move(notice.data));
        case Kind::ServerDisconnected:
            m_started = false;
            return disconnected("io server disconnect");
        case Kind::Event:
            return deliverPayload(notice.text, std::move(notice.data), std::move(notice.raw));
        case Kind::Ignored:
            if (m_logLimit.admit(LogLevel::Warning, ignoredKind,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - m_created).count()))
                Log::warning(std::string(ignoredKind) + ": " + notice.text);
            return;
        case Kind::AttemptDue:
            deliver("reconnect_attempt", notice.attempt);
            if (stillCurrent())
                deliver("reconnecting", notice.attempt);
            if (stillCurrent())
                startAttempt(epoch, true);
            return;
        case Kind::GaveUp:
            m_started = false;
            return deliver("reconnect_failed");
        case Kind::Stopped:
            m_started = false;
            return;
        }
    }

    void disconnected(std::string const& reason)
    {
        // Without an open connection there is nothing to report, so each "disconnect" answers an
        // earlier Connected notice.
        if (!std::exchange(m_open, false))
            return;
        m_id.clear();
        deliver("disconnect", reason);
    }

    // Reads the query on the main thread, then lets the network half connect with it.
    void startAttempt(std::uint64_t epoch, bool reconnecting)
    {
        SocketIoQuery query;
        if (m_options.query) {
            try {
                query = m_options.query();
            } catch (std::exception const& error) {
                // A throwing query uses up this attempt: the error is reported and the session is
                // asked to retry. The epoch passed on is the one the attempt began with, not
                // m_epoch, because the handler may have closed the client meanwhile.
                deliver("error", errorData(std::string("handshake query failed: ") + error.what()));
                m_session->retry(epoch);
                return;
            }
        }
        // open() turns away a bad URL before any attempt, so m_url holds a value here.
        m_session->connect(epoch, reconnecting, m_url->target(query));
    }

    void deliver(std::string const& name, Value argument)
    {
        deliverPayload(name, Value::array({ name, std::move(argument) }), {});
    }
    void deliver(std::string const& name) { deliverPayload(name, Value::array({ name }), {}); }

    void deliverPayload(std::string const& name, Value payload, std::string text)
    {
        auto found = m_handlers.find(name);
        if (found == m_handlers.end())
            return;
        SocketIoEvent event { name, std::move(payload), std::move(text) };
        // Our own error texts may quote broken bytes: replaced, lest the dump throw past the handlers.
        if (event.text.empty())
            event.text = platform::Json::dump(event.payload);
        // A handler may add or remove handlers, or close the client: run the ones we had.
        auto handlers = found->second;
        auto epoch = m_epoch;
        for (auto& handler : handlers) {
            try {
                handler(event);
            } catch (std::exception const& error) {
                reportHandlerFailure(name, error.what());
            } catch (...) {
                reportHandlerFailure(name, "unknown exception");
            }
            if (m_destroyed || m_epoch != epoch)
                return;
        }
    }

    void reportHandlerFailure(std::string const& name, std::string const& what)
    {
        // Raising "error" again from here would run the same failing handler again, without end.
        if (name == "error") {
            // The error handler itself failed: the log is the only place left to say so.
            Log::error("Socket.IO error handler failed: " + what);
            return;
        }
        deliver("error", errorData("handler of \"" + name + "\" failed: " + what));
    }

    static constexpr std::string_view ignoredKind
        = "Socket.IO: ignored a server event named like a client event";

    SocketIoOptions m_options;
    DispatchQueue& m_mainThread;
    std::shared_ptr<SocketIoInbox> m_inbox;
    LogRepeatLimit m_logLimit;
    std::chrono::steady_clock::time_point m_created { std::chrono::steady_clock::now() };
    Result<SocketIoUrl> m_url;
    std::map<std::string, std::vector<Handler>, std::less<>> m_handlers;
    std::string m_id;
    std::uint64_t m_epoch { 0 };
    bool m_open { false };
    bool m_started { false };
    bool m_destroyed { false };
    std::shared_ptr<SocketIoSession> m_session;
};

SocketIoClient::SocketIoClient(SocketIoOptions options, DispatchQueue& mainThread)
    : m_impl(std::make_shared<Impl>(std::move(options), mainThread))
{
    m_impl->start();
}

SocketIoClient::~SocketIoClient()
{
    // Tasks still queued find the weak pointer empty, or the destroyed flag set if a running task
    // keeps the Impl alive.
    m_impl->shutdown();
}

void SocketIoClient::on(std::string event, Handler handler)
{
    m_impl->on(std::move(event), std::move(handler));
}
void SocketIoClient::off(std::string const& event)
{
    m_impl->off(event);
}
void SocketIoClient::open()
{
    m_impl->open();
}
void SocketIoClient::close()
{
    m_impl->close();
}
bool SocketIoClient::isOpen() const
{
    return m_impl->isOpen();
}
std::string const& SocketIoClient::id() const
{
    // Refers to the live member, which is cleared on disconnection: copy it to keep the value.
    return m_impl->id();
}

Result<void> SocketIoClient::emit(std::string_view event, JsonValue const& argument)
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
    // Empty text, or anything after the first JSON value but whitespace, is refused here, because
    // the text is passed on as written.
    if (!nlohmann::json::accept(argumentJson))
        return fail("the argument is not JSON text");
    return m_impl->emitFrame(event, std::string(argumentJson));
}

bool SocketIoClient::isReservedEvent(std::string_view name)
{
    // The match is exact and case-sensitive: "Connect" is not reserved.
    return std::find(clientEvents.begin(), clientEvents.end(), name) != clientEvents.end();
}

} // namespace platform
