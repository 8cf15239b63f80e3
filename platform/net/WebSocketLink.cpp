#include "platform/net/WebSocketLink.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// A graceful close that takes longer than this gives way to dropping the socket.
constexpr auto closeGrace = std::chrono::milliseconds(500);

// Hides the stream type, so that the link can hold plain and TLS connections through the same
// pointer.
class Connection {
public:
    virtual ~Connection() = default;
    virtual void start() = 0;
    virtual void send(std::string text) = 0;
    // Forgets the listener, flushes what is queued and closes the WebSocket; `done` runs when the
    // socket is gone (or at once when it already is).
    virtual void close(std::function<void()> done) = 0;
};

template <class Stream>
class WebSocketConnection final : public Connection,
                                  public std::enable_shared_from_this<WebSocketConnection<Stream>> {
public:
    // Chooses the TLS branches at compile time. The plain stream never touches the context
    // pointer, which is null for it.
    static constexpr bool secure = !std::is_same_v<Stream, websocket::stream<beast::tcp_stream>>;

    WebSocketConnection(asio::io_context& io, ssl::context* tls, WebSocketLink::Target target,
        WebSocketLink::Listener listener)
        : m_resolver(io)
        , m_stream(makeStream(io, tls))
        , m_closeTimer(io)
        , m_target(std::move(target))
        , m_listener(std::move(listener))
    {
    }

    void start() override
    {
        m_resolver.async_resolve(m_target.host, m_target.port,
            [self = this->shared_from_this()](beast::error_code error, tcp::resolver::results_type results) {
                if (error)
                    return self->fail("resolve: " + error.message());
                self->connect(results);
            });
    }

    // Text is dropped, not kept for later, before the handshake has finished and once closing has
    // begun. Beast allows one write at a time, so a message that comes during a write waits in the
    // queue.
    void send(std::string text) override
    {
        if (!m_open || m_closing)
            return;
        m_outbox.push_back(std::move(text));
        if (!m_writing)
            writeNext();
    }

    void close(std::function<void()> done) override
    {
        // Cleared before anything else, so that no callback reaches an owner that has already
        // moved on.
        m_listener = {};
        if (m_dropped) {
            if (done)
                done();
            return;
        }
        m_whenClosed = std::move(done);
        if (m_closing)
            return;
        m_closing = true;
        // Started before the flush, so the grace covers both the queued messages and the closing
        // handshake.
        m_closeTimer.expires_after(closeGrace);
        m_closeTimer.async_wait([self = this->shared_from_this()](beast::error_code error) {
            // Cancelling the timer in dropSocket() also runs this handler, but with an error,
            // which must not count as an expired grace.
            if (!error)
                self->dropSocket();
        });
        if (!m_open) {
            // Still connecting: nothing to say goodbye to.
            dropSocket();
            return;
        }
        // During a write nothing is done here: the write handler sees m_closing, empties the queue
        // first and then starts the close.
        if (!m_writing)
            closeGracefully();
    }

private:
    static Stream makeStream(asio::io_context& io, ssl::context* tls)
    {
        if constexpr (secure)
            return Stream(io, *tls);
        else
            return Stream(io);
    }

    void connect(tcp::resolver::results_type const& results)
    {
        beast::get_lowest_layer(m_stream).async_connect(
            results, [self = this->shared_from_this()](beast::error_code error, tcp::endpoint const&) {
                if (error)
                    return self->fail("connect: " + error.message());
                // Sends small frames at once instead of letting Nagle's algorithm hold them back
                // to be merged.
                beast::get_lowest_layer(self->m_stream).socket().set_option(tcp::no_delay(true));
                if constexpr (secure)
                    self->handshakeTls();
                else
                    self->handshakeWebSocket();
            });
    }

    void handshakeTls()
    {
        if constexpr (secure) {
            auto& tlsStream = m_stream.next_layer();
            // Servers that host several names pick the certificate by the name we ask for; an
            // address is no name and is not sent.
            beast::error_code notAnAddress;
            asio::ip::make_address(m_target.host, notAnAddress);
            if (notAnAddress && !SSL_set_tlsext_host_name(tlsStream.native_handle(), m_target.host.c_str()))
                return fail("TLS: cannot set the server name");
            // Has to be set before the handshake, which then fails unless the certificate chain is
            // trusted and the certificate is issued for this host.
            tlsStream.set_verify_mode(ssl::verify_peer);
            tlsStream.set_verify_callback(ssl::host_name_verification(m_target.host));
            tlsStream.async_handshake(
                ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code error) {
                    if (error)
                        return self->fail("TLS handshake: " + error.message());
                    self->handshakeWebSocket();
                });
        }
    }

    void handshakeWebSocket()
    {
        // Time-outs belong to the Socket.IO layer above; Beast's own would fire at other moments.
        beast::get_lowest_layer(m_stream).expires_never();
        websocket::stream_base::timeout timeouts {};
        timeouts.handshake_timeout = websocket::stream_base::none();
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        m_stream.set_option(timeouts);
        m_stream.read_message_max(m_target.maxMessageBytes);
        m_stream.auto_fragment(false);
        m_stream.text(true);
        std::string host
            = m_target.host.find(':') != std::string::npos ? "[" + m_target.host + "]" : m_target.host;
        m_stream.async_handshake(host + ":" + m_target.port, m_target.resource,
            [self = this->shared_from_this()](beast::error_code error) {
                if (error)
                    return self->fail("WebSocket handshake: " + error.message());
                self->m_open = true;
                if (self->m_listener.opened)
                    self->m_listener.opened();
                self->readNext();
            });
    }

    // Each message is read straight into a string of its own that the listener then owns: one
    // copy of it in memory, none left behind in a read buffer once it is handed on.
    void readNext()
    {
        m_message.clear();
        m_inbox.emplace(m_message);
        m_stream.async_read(
            *m_inbox, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (error == websocket::error::message_too_big)
                    return self->fail(
                        "a message longer than " + std::to_string(self->m_target.maxMessageBytes) + " bytes",
                        WebSocketLink::Loss::Oversized);
                if (error)
                    return self->fail(
                        error == websocket::error::closed ? "closed by the server" : error.message());
                bool text = self->m_stream.got_text();
                // The string may have been grown beyond what was read.
                self->m_message.resize(self->m_inbox->size());
                self->m_inbox.reset();
                std::string message = std::move(self->m_message);
                if (text && self->m_listener.received)
                    self->m_listener.received(std::move(message));
                if (!self->m_closing)
                    self->readNext();
            });
    }

    // asio::buffer only refers to the text, so the message stays at the front of the queue until
    // its write completes. Adding to the back of a deque leaves that element in place.
    void writeNext()
    {
        m_writing = true;
        m_stream.async_write(asio::buffer(m_outbox.front()),
            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                self->m_writing = false;
                self->m_outbox.pop_front();
                if (error) {
                    // After a failed write nothing more can go out, so the rest of the queue is
                    // given up.
                    self->m_outbox.clear();
                    if (self->m_closing)
                        return self->dropSocket();
                    return self->fail("write: " + error.message());
                }
                if (!self->m_outbox.empty())
                    return self->writeNext();
                if (self->m_closing)
                    self->closeGracefully();
            });
    }

    // The outcome of the handshake does not matter: the socket is dropped either way.
    void closeGracefully()
    {
        m_stream.async_close(websocket::close_code::normal,
            [self = this->shared_from_this()](beast::error_code) { self->dropSocket(); });
    }

    // Closing the socket ends pending operations with an error, and their handlers then release
    // the connection. Several paths may come here for the same connection; the exchange makes
    // `done` run at most once.
    void dropSocket()
    {
        m_dropped = true;
        beast::error_code ignored;
        m_resolver.cancel();
        m_closeTimer.cancel();
        beast::get_lowest_layer(m_stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(m_stream).close();
        if (auto done = std::exchange(m_whenClosed, {}))
            done();
    }

    void fail(std::string reason, WebSocketLink::Loss loss = WebSocketLink::Loss::Closed)
    {
        m_open = false;
        if (m_closing) {
            dropSocket();
            return;
        }
        m_closing = true;
        auto closed = std::move(m_listener.closed);
        m_listener = {};
        dropSocket();
        if (closed)
            closed(std::move(reason), loss);
    }

    tcp::resolver m_resolver;
    Stream m_stream;
    asio::steady_timer m_closeTimer;
    WebSocketLink::Target m_target;
    WebSocketLink::Listener m_listener;
    std::string m_message;
    std::optional<asio::dynamic_string_buffer<char, std::char_traits<char>, std::allocator<char>>> m_inbox;
    // The front element is the one being written while m_writing is set.
    std::deque<std::string> m_outbox;
    std::function<void()> m_whenClosed;
    bool m_open { false };
    bool m_writing { false };
    // Set by close() and by fail(); from then on no new message is accepted.
    bool m_closing { false };
    // The socket is gone, so a later close() runs its callback straight away.
    bool m_dropped { false };
};

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

} // namespace

struct WebSocketLink::Impl {
    // Declared first so that it outlives every connection built from it.
    std::unique_ptr<ssl::context> tls;
    // The file the cached context was built with; another file means building a new context.
    std::string tlsTrustedFile;
    asio::io_context io { 1 };
    // Keeps run() from returning while there is nothing to do between connections.
    asio::executor_work_guard<asio::io_context::executor_type> work { io.get_executor() };
    // A connection that failed stays here, ignoring sends, until the next close() or connect()
    // retires it.
    std::shared_ptr<Connection> current;
    // Connections saying goodbye; stop() lets them finish (within their grace) before it ends.
    std::vector<std::shared_ptr<Connection>> closing;
    bool stopping { false };
    std::thread thread;

    // The connection is listed before close() is called, because the callback may run at once and
    // must find it there to remove it. The callback keeps a raw pointer, used only for comparison;
    // a shared_ptr would make the connection own itself.
    void retire(std::shared_ptr<Connection> connection)
    {
        closing.push_back(connection);
        connection->close([this, gone = connection.get()] {
            std::erase_if(closing, [gone](auto const& c) { return c.get() == gone; });
            if (stopping && closing.empty())
                stopAll();
        });
    }

    void stopAll()
    {
        work.reset();
        // Makes run() return even if timers or handlers are still waiting; those no longer run.
        io.stop();
    }

    void runAfter(std::chrono::milliseconds delay, std::function<void()> task)
    {
        auto timer = std::make_shared<asio::steady_timer>(io, delay);
        timer->async_wait([timer, task = std::move(task)](beast::error_code error) {
            if (!error)
                task();
        });
    }

    // Returns the cached context when the file is the same. On failure it gives null with the
    // reason in `problem`, and the earlier context stays, since the new one is stored only once
    // complete.
    ssl::context* ensureTls(std::string const& trustedFile, std::string& problem)
    {
        if (tls && tlsTrustedFile == trustedFile)
            return tls.get();
        auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
        beast::error_code error;
        context->set_default_verify_paths(error);
        if (!trustedFile.empty()) {
            // Adds to the system's certificates from the line above, does not replace them.
            context->load_verify_file(trustedFile, error);
            if (error) {
                problem = "TLS: cannot load " + trustedFile + ": " + error.message();
                return nullptr;
            }
        }
        tls = std::move(context);
        tlsTrustedFile = trustedFile;
        return tls.get();
    }
};

WebSocketLink::WebSocketLink()
    : m_impl(std::make_shared<Impl>())
{
}

WebSocketLink::~WebSocketLink()
{
    stop();
}

void WebSocketLink::start(std::shared_ptr<void> owner)
{
    m_impl->thread = std::thread([impl = m_impl, owner = std::move(owner), ending = m_ending]() mutable {
        impl->io.run();
        {
            std::unique_lock lock(ending->mutex);
            ending->ran = true;
            ending->changed.notify_all();
            ending->changed.wait(lock, [&] { return ending->handedOver; });
        }
        // The last references, whether stop() waited for this or gave up: the owner goes first
        // (its own link with it), then this thread's state, torn down here, on this thread.
        owner.reset();
        impl.reset();
        std::lock_guard lock(ending->mutex);
        ending->done = true;
        ending->changed.notify_all();
    });
}

void WebSocketLink::stop(std::chrono::milliseconds wait)
{
    auto impl = m_impl;
    if (m_stopped.exchange(true) || !impl || !impl->thread.joinable()
        || impl->thread.get_id() == std::this_thread::get_id())
        return;
    auto const deadline = std::chrono::steady_clock::now() + wait;
    asio::post(impl->io, [impl = impl.get()] {
        impl->stopping = true;
        if (auto connection = std::exchange(impl->current, {}))
            impl->retire(std::move(connection));
        if (impl->closing.empty())
            return impl->stopAll();
        // Each goodbye has its own grace; this only guards against one that never reports back.
        impl->runAfter(closeGrace * 2, [impl] { impl->stopAll(); });
    });
    auto ending = m_ending;
    std::unique_lock lock(ending->mutex);
    bool const ran = ending->changed.wait_until(lock, deadline, [&] { return ending->ran; });
    // Still inside one task (reading a hostile message, say): it runs nothing after that one.
    if (!ran)
        impl->io.stop();
    impl->thread.detach();
    // NOTE: Once the thread is done with its tasks, its state is its own to tear down, on that
    // thread: the teardown can wait too (for the resolver's own thread to finish a name lookup),
    // and is waited for here only until the deadline. Until then a task still running may use
    // the state through this object, which keeps it.
    if (ran)
        m_impl.reset();
    impl.reset();
    ending->handedOver = true;
    ending->changed.notify_all();
    if (ran)
        ending->changed.wait_until(lock, deadline, [&] { return ending->done; });
}

void WebSocketLink::post(std::function<void()> task)
{
    if (m_impl)
        asio::post(m_impl->io, std::move(task));
}

void WebSocketLink::runAfter(std::chrono::milliseconds delay, std::function<void()> task)
{
    if (m_impl)
        m_impl->runAfter(delay, std::move(task));
}

void WebSocketLink::connect(Target target, Listener listener)
{
    if (!m_impl)
        return;
    close();
    if (!target.secure) {
        m_impl->current = std::make_shared<WebSocketConnection<PlainStream>>(
            m_impl->io, nullptr, std::move(target), std::move(listener));
    } else {
        std::string problem;
        auto* tls = m_impl->ensureTls(target.trustedCertificateFile, problem);
        if (!tls) {
            // Reported like any failed connection, after this call has returned.
            asio::post(m_impl->io, [closed = std::move(listener.closed), problem] {
                if (closed)
                    closed(problem, Loss::Closed);
            });
            return;
        }
        m_impl->current = std::make_shared<WebSocketConnection<SecureStream>>(
            m_impl->io, tls, std::move(target), std::move(listener));
    }
    m_impl->current->start();
}

void WebSocketLink::send(std::string text)
{
    if (m_impl && m_impl->current)
        m_impl->current->send(std::move(text));
}

void WebSocketLink::close()
{
    if (!m_impl)
        return;
    if (auto connection = std::exchange(m_impl->current, {}))
        m_impl->retire(std::move(connection));
}

} // namespace platform
