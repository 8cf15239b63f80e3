/*
 * Starts a node process running peer.js, with pipes on its stdin and stdout, and talks to it in
 * lines of JSON. Each command goes out with an id and blocks its caller until the reply with that
 * id comes back or the peer exits. A reader thread takes in the output: replies go to the waiting
 * command, while notes about connections, events, disconnects and floods pile up in records that
 * tests read as copies. One mutex guards the replies, the records and the exit flag.
 */
#include "tests/support/SocketPeer.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

namespace {

std::filesystem::path peerDirectory()
{
    // The environment variable wins over the macro of the same name, which was fixed at compile
    // time.
    if (char const* overridden = std::getenv("RHYTHM_PEER_DIR"))
        return overridden;
    return RHYTHM_PEER_DIR;
}

std::string findNode()
{
    if (char const* overridden = std::getenv("RHYTHM_NODE"); overridden && *overridden)
        return overridden;
    char const* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    // Empty entries are passed over: "/a::/b" tries /a/node, then /b/node. The last entry has no
    // colon, so rest becomes empty and ends the loop.
    while (!rest.empty()) {
        auto colon = rest.find(':');
        auto directory = rest.substr(0, colon);
        auto candidate = std::filesystem::path(directory) / "node";
        if (!directory.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        rest = colon == std::string_view::npos ? std::string_view {} : rest.substr(colon + 1);
    }
    throw std::runtime_error("node was not found in PATH: the Socket.IO test peer needs it "
                             "(scripts/setup.sh --tests installs nodejs)");
}

} // namespace

SocketPeer::SocketPeer(PeerSettings settings)
    : m_settings(std::move(settings))
{
    auto directory = peerDirectory();
    if (!std::filesystem::exists(directory / "peer.js"))
        throw std::runtime_error(
            "the Socket.IO test peer is missing: no " + (directory / "peer.js").string());
    if (!std::filesystem::exists(directory / "node_modules" / "socket.io" / "package.json"))
        throw std::runtime_error("the Socket.IO test peer's packages are missing: run `npm ci` in "
            + directory.string() + " (scripts/test.sh does it)");
    // Both strings are built before the fork, so that the child allocates nothing: in a process
    // with several threads, only async-signal-safe calls are allowed between fork and exec.
    auto node = findNode();
    auto script = (directory / "peer.js").string();

    // A peer that died must not take the test process with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    int toPeer[2];
    int fromPeer[2];
    // O_CLOEXEC keeps the original descriptors out of node; the copies made by dup2 don't carry
    // the flag. Without it node would hold the write end of its own stdin and never see it close.
    if (::pipe2(toPeer, O_CLOEXEC) != 0 || ::pipe2(fromPeer, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create the pipes to the Socket.IO test peer");
    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start the Socket.IO test peer");
    // execl returns only on failure. _exit then leaves without running the exit handlers or
    // flushing the buffers copied from the parent, and the closed pipe tells readLoop() that the
    // peer is gone.
    if (m_pid == 0) {
        ::dup2(toPeer[0], STDIN_FILENO);
        ::dup2(fromPeer[1], STDOUT_FILENO);
        ::execl(node.c_str(), node.c_str(), script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toPeer[0]);
    ::close(fromPeer[1]);
    m_toPeer = toPeer[1];
    m_fromPeer = fromPeer[0];
    // Must run before the first command, whose reply arrives through this thread.
    m_reader = std::thread([this] { readLoop(); });

    // A constructor that throws gets no destructor call, and destroying a joinable std::thread
    // ends the program, so a failed start has to clean up here.
    try {
        nlohmann::json start { { "cmd", "start" }, { "port", 0 }, { "path", m_settings.path },
            { "pingInterval", m_settings.pingInterval }, { "pingTimeout", m_settings.pingTimeout },
            { "initCode", m_settings.initCode } };
        if (!m_settings.tlsKeyFile.empty()) {
            start["tlsKey"] = m_settings.tlsKeyFile;
            start["tlsCertificate"] = m_settings.tlsCertificateFile;
        }
        auto reply = command(std::move(start));
        if (!reply.contains("port"))
            throw std::runtime_error("the Socket.IO test peer did not start: " + reply.dump());
        m_port = reply["port"].get<int>();
    } catch (...) {
        shutdown();
        throw;
    }
}

SocketPeer::~SocketPeer()
{
    shutdown();
}

void SocketPeer::shutdown()
{
    // A stopped process can't answer "quit": the command would wait out its 10 seconds and the
    // loop below 2 more before the kill.
    if (m_paused)
        resume();
    bool exited = false;
    try {
        command({ { "cmd", "quit" } });
    } catch (std::exception const&) {
        // Already gone or stuck: the kill below settles it.
    }
    // 200 tries 10 ms apart give the peer about 2 seconds to leave by itself. waitpid returns 0
    // while it still runs, and its pid once it has been reaped.
    for (int i = 0; i < 200 && !exited; ++i) {
        exited = ::waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        if (!exited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!exited) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_toPeer);
    // The reader ends when the dead peer's side of the pipe closes. Its descriptor is closed only
    // after the join, so that it never reads from a number already reused.
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_fromPeer);
}

std::string SocketPeer::url() const
{
    std::string scheme = m_settings.tlsKeyFile.empty() ? "http" : "https";
    return scheme + "://127.0.0.1:" + std::to_string(m_port) + m_settings.path;
}

void SocketPeer::stopServer()
{
    command({ { "cmd", "stop" } });
}

void SocketPeer::startServer()
{
    // Asks for the port of the first start, so that url() stays valid across a restart.
    auto reply = command({ { "cmd", "start" }, { "port", m_port } });
    if (!reply.contains("port"))
        throw std::runtime_error("the Socket.IO test peer could not listen again: " + reply.dump());
}

// Until resume(), a command() gets no answer and throws after 10 seconds.
void SocketPeer::pause()
{
    ::kill(m_pid, SIGSTOP);
    m_paused = true;
}

void SocketPeer::resume()
{
    ::kill(m_pid, SIGCONT);
    m_paused = false;
}

nlohmann::json SocketPeer::command(nlohmann::json command)
{
    std::unique_lock lock(m_mutex);
    int id = m_nextId++;
    command["id"] = id;
    // The write may block on a full pipe. Holding the mutex meanwhile would stall the reader in
    // handleLine(), and then the peer on its own output.
    lock.unlock();
    // dump() escapes line breaks inside strings, so a command is always a single line.
    writeLine(command.dump());
    lock.lock();
    bool answered = m_changed.wait_for(
        lock, std::chrono::seconds(10), [&] { return m_replies.count(id) > 0 || m_exited; });
    // The wait also ends when the peer exits, so the reply is looked up again; one that came just
    // before the exit still counts.
    if (!answered || m_replies.count(id) == 0) {
        throw std::runtime_error(m_exited
                ? "the Socket.IO test peer exited (see its output above) before answering " + command.dump()
                : "the Socket.IO test peer did not answer " + command.dump());
    }
    auto reply = std::move(m_replies[id]);
    m_replies.erase(id);
    return reply;
}

void SocketPeer::emit(std::string const& event, nlohmann::json args, std::string const& sid)
{
    nlohmann::json request { { "cmd", "emit" }, { "event", event }, { "args", std::move(args) } };
    if (!sid.empty())
        request["sid"] = sid;
    command(std::move(request));
}

void SocketPeer::sendRaw(std::string const& text)
{
    command({ { "cmd", "raw" }, { "text", text } });
}

void SocketPeer::sendClientConfig(nlohmann::json payload)
{
    command({ { "cmd", "clientConfig" }, { "payload", std::move(payload) } });
}

void SocketPeer::sendRemoteConfig(nlohmann::json payload)
{
    command({ { "cmd", "remoteConfig" }, { "payload", std::move(payload) } });
}

void SocketPeer::disconnectClients()
{
    command({ { "cmd", "disconnect" } });
}

// Returns at the peer's reply, not at the flood's end, which arrives later as a "flooded" note and
// shows up in floodEnds().
void SocketPeer::flood(PeerFlood const& flood)
{
    command({ { "cmd", "flood" }, { "event", flood.event }, { "bytes", flood.bytes },
        { "shape", flood.shape == PeerFlood::Shape::Keys ? "keys" : "text" }, { "rate", flood.rate },
        { "count", flood.count }, { "durationMs", flood.durationMs }, { "every", flood.every },
        { "raw", flood.raw } });
}

void SocketPeer::stopFlood()
{
    command({ { "cmd", "stopFlood" } });
}

void SocketPeer::configure(nlohmann::json settings)
{
    settings["cmd"] = "configure";
    command(std::move(settings));
}

std::vector<PeerConnection> SocketPeer::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

std::vector<PeerEvent> SocketPeer::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<PeerEvent> SocketPeer::events(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    std::vector<PeerEvent> result;
    for (auto const& event : m_events) {
        if (event.name == name)
            result.push_back(event);
    }
    return result;
}

std::vector<PeerDisconnect> SocketPeer::disconnects() const
{
    std::lock_guard lock(m_mutex);
    return m_disconnects;
}

std::vector<PeerFloodEnd> SocketPeer::floodEnds() const
{
    std::lock_guard lock(m_mutex);
    return m_floodEnds;
}

// done() runs on the calling thread with no lock held, so it may call events() and the like. It is
// checked at least once, even with a zero timeout.
bool SocketPeer::waitUntil(
    platform::DispatchQueue& queue, std::function<bool()> done, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        queue.drain();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SocketPeer::readLoop()
{
    std::string pending;
    char buffer[65536];
    while (true) {
        auto count = ::read(m_fromPeer, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t start = 0;
        // A read may end inside a line: from "ab\ncd", "ab" is handled, start becomes 3, and "cd"
        // stays in pending for the next read.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
            handleLine(pending.substr(start, end - start));
            start = end + 1;
        }
        pending.erase(0, start);
    }
    // Set under the mutex, so that a command() about to sleep can't miss it; it then fails at once
    // instead of timing out.
    std::lock_guard lock(m_mutex);
    m_exited = true;
    m_changed.notify_all();
}

void SocketPeer::handleLine(std::string const& line)
{
    // With exceptions off, text that isn't JSON parses to a discarded value, which is no object,
    // so stray output is skipped.
    auto message = nlohmann::json::parse(line, nullptr, false);
    if (!message.is_object())
        return;
    std::lock_guard lock(m_mutex);
    if (message.contains("reply")) {
        m_replies[message["reply"].get<int>()] = message;
    } else if (message.value("note", "") == "connection") {
        PeerConnection connection { message["sid"], message["url"], message["queryText"], {} };
        // The query comes as pairs, which keeps order and repeated names. A value that isn't a
        // string is kept as its JSON text: 4 becomes "4".
        for (auto const& pair : message["query"]) {
            auto const& value = pair[1];
            connection.query.emplace_back(
                pair[0].get<std::string>(), value.is_string() ? value.get<std::string>() : value.dump());
        }
        m_connections.push_back(std::move(connection));
    } else if (message.value("note", "") == "event") {
        m_events.push_back({ message["sid"], message["name"], message["args"] });
    } else if (message.value("note", "") == "disconnect") {
        m_disconnects.push_back({ message["sid"], message["reason"] });
    } else if (message.value("note", "") == "flooded") {
        m_floodEnds.push_back({ message["sid"], message["sent"], message["reason"] });
    }
    m_changed.notify_all();
}

void SocketPeer::writeLine(std::string const& line)
{
    std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        auto count = ::write(m_toPeer, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        // A failed write isn't reported here; the waiting command() notices by the peer's exit or
        // by its timeout.
        if (count <= 0)
            return;
        written += static_cast<std::size_t>(count);
    }
}

} // namespace support
