/*
 * Runs the one socket session with the server and keeps important messages until they can be sent.
 * Start opens the socket; once it is connected and a device id is known, CSInitSession goes out,
 * and StartSession later marks the session as started and flushes the queue. Send emits when
 * online; offline, it stores important messages in queueImportantMessage and its file, and drops
 * the others except CSInitSession. Incoming events become SCMessage objects, whose OnData acts on
 * them. Once m_queueFileLeftUntouched is set, the queue file is neither read nor written.
 */
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"

#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/cs/CSInitSession.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCClientConfig.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCInitSession.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCRemoteConfig.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/sc/SCForceClose.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/sc/SCForceUpdateVersion.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/sc/SCAdLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/sc/SCLoadGameLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/sc/SCSessionModeLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/sc/SCUpdateAdLog.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/TypeInfo.h"
#include "platform/data/Utf8.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace Hublo {

namespace {

// Holds null before the first Instance() and after Destroy(), so code that must not create a
// manager can look here instead of calling Instance().
std::unique_ptr<NetManager>& slot()
{
    static std::unique_ptr<NetManager> instance;
    return instance;
}

std::string sent(std::string_view text)
{
    return "<color=#0092cc>" + std::string(text) + "</color>";
}
std::string received(std::string_view text)
{
    return "<color=#779933>" + std::string(text) + "</color>";
}

// What the server sends can be long: the log keeps the start of it and its length.
constexpr std::size_t tracedBytes = 1024;

// A text of 3000 bytes comes back as its first 1024 bytes at most, followed by "... (3000 bytes)".
std::string excerpt(std::string text)
{
    if (text.size() <= tracedBytes)
        return text;
    return std::string(platform::Utf8::prefix(text, tracedBytes)) + "... (" + std::to_string(text.size())
        + " bytes)";
}

} // namespace

NetManager& NetManager::Instance()
{
    auto& instance = slot();
    if (!instance)
        instance = std::make_unique<NetManager>();
    return *instance;
}

void NetManager::Destroy()
{
    auto& instance = slot();
    if (!instance)
        return;
    if (instance->manager)
        instance->manager->close();
    instance.reset();
}

NetManager::~NetManager() = default;

void NetManager::Start(std::string uri_)
{
    uri = std::move(uri_);
    // Set again at every Start, so a handler assigned earlier is replaced. Listen runs when this
    // is called below, on the new socket.
    OnStartListening = [this](platform::SocketIoClient& socket) { Listen(socket); };

    // Start also runs from Restart: without clearing, every parameter would be there twice, and
    // the "session" of the old socket would be sent along.
    m_query.clear();
    m_query.emplace_back("version", platform::Services::deviceInfo().applicationVersion());
    m_query.emplace_back("platform", "android");
    m_query.emplace_back("timezone", std::to_string(platform::Clock::utcOffsetHours()));
    m_query.emplace_back("language",
        std::string(platform::systemLanguageName(platform::Services::deviceInfo().systemLanguage())));
    m_query.emplace_back("code", std::to_string(AccountManager::Instance().Code()));

    auto* engine = platform::Engine::current();
    if (!engine) {
        platform::Log::error("QueltaSDK: no engine to deliver socket events, the session cannot start");
        return;
    }
    platform::SocketIoOptions options;
    options.url = uri;
    // Read again before every attempt: a reconnection carries the "session" of the last connect.
    options.query = [this] { return m_query; };
    options.reconnection = platform::Reconnection::On;
    // So large a count that the client in practice keeps trying for as long as the application
    // runs.
    options.reconnectionAttempts = 2147483647;
    options.reconnectionDelay = std::chrono::milliseconds(1000);
    options.reconnectionDelayMax = std::chrono::milliseconds(5000);
    options.randomizationFactor = 0.5;
    options.timeout = std::chrono::milliseconds(20000);
    // The old client is closed before it is replaced, so that two sockets do not feed the same
    // handlers. After Restart this is a second close of the same client.
    if (manager)
        manager->close();
    manager = std::make_unique<platform::SocketIoClient>(std::move(options), engine->dispatchQueue());
    // The socket posts to this engine's queue: the session ends when the application does.
    engine->quitting().removeListener(&NetManager::Destroy);
    // Removing first keeps a single registration however often Start runs.
    engine->quitting().addListener(&NetManager::Destroy);

    // Both sets of handlers are in place before open(), so that no early event, "connect" above
    // all, finds nobody listening.
    OnStartListening(*manager);
    RegisterInboundDispatch();
    manager->open();

    // With a known device id, OnServerConnect sends CSInitSession by itself, and there is nothing
    // to ask for.
    if (AccountManager::Instance().DeviceId())
        return;
    AskDeviceIdThenInit();
}

void NetManager::Listen(platform::SocketIoClient& socket)
{
    socket.on("connect", [this](auto const& event) { OnServerConnect(event); });
    socket.on("disconnect", [this](auto const& event) { OnServerDisconnect(event); });
    socket.on("error", [this](auto const& event) { OnError(event); });
    socket.on("reconnect", [this](auto const& event) { OnReconnect(event); });
    socket.on("reconnecting", [this](auto const& event) { OnReconnecting(event); });
    socket.on("reconnect_attempt", [this](auto const& event) { OnReconnectAttempt(event); });
    socket.on("reconnect_failed", [this](auto const& event) { OnReconnectFailed(event); });
}

// Subscribes to one event per registered SCMessage subclass, so a newly registered message class
// is dispatched without a change here.
void NetManager::RegisterInboundDispatch()
{
    for (auto const& type : platform::TypeInfo::subclassesOf<SCMessage>()) {
        // The event name is a virtual method's answer, so a throwaway instance is made just to ask
        // for it.
        auto const event = type.create()->GetEvent();
        // The handler outlives this loop, so it keeps its own copy of the factory instead of a
        // reference to type.
        auto create = type.create;
        // The payload is an array with the event name first and the argument second, as in
        // ["sc_init_session", {"code": 7}], hence the minimum size of 2 and the index 1.
        manager->on(event, [this, create](platform::SocketIoEvent const& arrived) {
            // A payload that does not fit its class ends here; the socket reports it as an error.
            if (!arrived.payload.is_array() || arrived.payload.size() < 2)
                throw platform::FormatError(arrived.name + ": the event carries no argument");
            auto message = create();
            if (auto read = message->FromJson(arrived.payload[1]); !read)
                throw platform::FormatError(arrived.name + ": " + read.error().message);
            if (Traced(
                    platform::LogLevel::Warning, "QueltaSDK: received " + std::string(message->FullName()))) {
                platform::Log::warning(received(platform::Clock::nowText()));
                platform::Log::warning(received(message->FullName()));
                platform::Log::warning(received(excerpt(message->ToJson())));
            }
            // Outside the trace check: a message is acted on even when its trace is held back.
            message->OnData();
        });
    }
}

// The answer may come before or after the connection. If before, SendInitSessionIfOpen does
// nothing and OnServerConnect sends the message; if after, OnServerConnect found no device id and
// the message goes out from here.
void NetManager::AskDeviceIdThenInit()
{
    bool const supported = platform::Services::deviceInfo().requestAdvertisingIdentifier(
        [](std::string advertisingId, bool, std::string) {
            // NOTE: The manager may be gone by the time the answer comes.
            AccountManager::Instance().SetDeviceId(advertisingId);
            // Instance() would create a new manager after Destroy(), so the slot itself is
            // checked.
            if (slot())
                slot()->SendInitSessionIfOpen();
        });
    if (!supported) {
        // The placeholder counts as a device id, so OnServerConnect sends CSInitSession and a
        // later Start does not ask again.
        AccountManager::Instance().SetDeviceId("UnSupported");
        SendInitSessionIfOpen();
    }
}

void NetManager::SendInitSessionIfOpen()
{
    // Not marked important: the session has not started at this point, so an important message
    // would go into the queue, which is flushed only once the session has started.
    if (manager && manager->isOpen())
        CSInitSession().Send(false);
}

// Takes one of three ways: drop, queue or emit. The traces come first, so the log also shows
// messages that are then dropped or queued.
void NetManager::Send(std::string const& eventConst, CSMessage const& message, bool isImportant)
{
    platform::Log::warning(sent(platform::Clock::nowText()));
    platform::Log::warning(sent(message.FullName()));
    platform::Log::warning(sent(message.ToJson()));

    // CSInitSession must pass while offline, because IsOnline() needs a started session and this
    // message is what asks the server for one.
    bool const initSession = dynamic_cast<CSInitSession const*>(&message) != nullptr;
    if (!IsOnline() && !initSession && !isImportant) {
        platform::Log::warning("<color=#0092cc>QueltaSDK: Not online</color>");
        return;
    }
    if (!IsOnline() && isImportant) {
        // WriteToFile replaces the whole file, so what an earlier run left there is loaded first.
        // With A and B in the file, sending C stores A, B, C; without this read only C would
        // remain.
        if (queueImportantMessage.empty()) {
            if (auto read = ReadFile(); !read)
                SetDamagedFileAside(read.error().message);
        }
        // The message belongs to the caller and may be gone after this call, so the queue holds a
        // clone.
        queueImportantMessage.push_back(message.Clone());
        WriteToFile();
        return;
    }
    // Only an unimportant CSInitSession can get here without a manager; the checks above have
    // already turned away every other message.
    if (!manager)
        return;
    if (auto emitted = manager->emitText(eventConst, message.ToJson()); !emitted)
        platform::Log::info("<color=#0092cc>Send --- Exception: " + emitted.error().message + "</color>");
}

// An open socket is not enough: between the connection and StartSession this is still false.
bool NetManager::IsOnline() const
{
    return _isSessionStarted && manager && manager->isOpen();
}

// Sends the queue oldest first. ReadFile adds the stored messages only if the memory queue is
// empty, so nothing is sent twice.
void NetManager::PushQueue()
{
    // NOTE: A damaged file must not hold back what this process queued: it is set aside and the
    // flush goes on with the messages in memory.
    if (auto read = ReadFile(); !read)
        SetDamagedFileAside(read.error().message);
    while (!queueImportantMessage.empty()) {
        auto message = std::move(queueImportantMessage.front());
        // Taken off the queue before sending, and sent as not important: should the connection
        // drop meanwhile, an important message would be queued again and this loop would not end.
        queueImportantMessage.pop_front();
        Send(message->GetEvent(), *message, false);
    }
    // Stores the emptied queue, so that the next launch does not send the same messages again.
    WriteToFile();
}

void NetManager::StartSession()
{
    // Must be set before PushQueue, because Send drops unimportant messages while IsOnline() is
    // false, and the flush sends them as such.
    _isSessionStarted = true;
    PushQueue();
}

void NetManager::Restart()
{
    if (manager)
        manager->close();
    // Start takes the address by value, so it works on a copy while it assigns uri anew.
    Start(uri);
}

void NetManager::OnServerConnect(platform::SocketIoEvent const&)
{
    platform::Log::info("Connected");
    platform::Log::info(manager && manager->isOpen() ? "True" : "False");
    // Each connection has a new id. The old entry goes first, so that the query holds one
    // "session", which the next reconnection attempt sends.
    std::erase_if(m_query, [](auto const& parameter) { return parameter.first == "session"; });
    m_query.emplace_back("session", manager ? manager->id() : std::string());
    // Without a device id nothing is sent yet; the answer to AskDeviceIdThenInit does it.
    if (AccountManager::Instance().DeviceId())
        CSInitSession().Send(false);
}

void NetManager::OnServerDisconnect(platform::SocketIoEvent const&)
{
    platform::Log::info("OnDisconnect");
}

void NetManager::OnError(platform::SocketIoEvent const& event)
{
    if (!Traced(platform::LogLevel::Info, "QueltaSDK: OnError"))
        return;
    platform::Log::info("OnError");
    // The reason, so that a payload that did not fit or a refused connection can be told apart.
    if (event.payload.is_array() && event.payload.size() > 1)
        platform::Log::info("QueltaSDK: " + excerpt(platform::Json::dump(event.payload[1])));
}

void NetManager::OnReconnect(platform::SocketIoEvent const&)
{
    platform::Log::info("Reconnected");
}

void NetManager::OnReconnecting(platform::SocketIoEvent const&)
{
    // From here on messages are queued or dropped, even once the socket is open again, until
    // StartSession runs anew.
    _isSessionStarted = false;
    platform::Log::info("Reconnecting");
}

void NetManager::OnReconnectAttempt(platform::SocketIoEvent const&)
{
    platform::Log::info("ReconnectAttempt");
}

void NetManager::OnReconnectFailed(platform::SocketIoEvent const&)
{
    platform::Log::info("ReconnectFailed");
}

std::string NetManager::QueueFilePath()
{
    return platform::Application::dataPath() + "/ImportantMessage";
}

// Fails only when the file's bytes do not decode, which callers answer with SetDamagedFileAside. A
// missing, empty, oversized or unreadable file is a success that leaves the memory queue as it is.
platform::Result<void> NetManager::ReadFile()
{
    if (m_queueFileLeftUntouched)
        return {};
    auto const path = QueueFilePath();
    // A folder or a FIFO in the file's place is nobody's queue: it is left alone, and reading it
    // would wait for a writer that never comes.
    if (auto const entry = platform::Files::entryAt(path);
        entry && (*entry == platform::Files::Entry::Folder || *entry == platform::Files::Entry::Other)) {
        // This also stops WriteToFile, so the queue lives only in memory from now on.
        m_queueFileLeftUntouched = true;
        platform::Log::error("QueltaSDK: " + path + " is not a regular file; the queue file is not read");
        return {};
    }
    using State = platform::Files::Stored::State;
    auto stored = platform::Files::readStoredOrSetAside(path, maxQueueFileBytes);
    if (stored.state == State::Unreadable) {
        // It may still hold messages that read well at the next launch: the queue stays in memory.
        m_queueFileLeftUntouched = true;
        platform::Log::error(
            "QueltaSDK: the queue file cannot be read and is left untouched: " + stored.problem);
        return {};
    }
    // The flag stays unset here: the oversized file has been moved away, so the next write can
    // start a new one.
    if (stored.state == State::SetAside) {
        platform::Log::error("QueltaSDK: the queue file is too large to read (" + stored.problem
            + "); set aside as " + stored.setAsideAs);
        return {};
    }
    if (stored.state != State::Read || stored.bytes.empty())
        return {};
    auto decoded = ByteArrayToObject(stored.bytes);
    if (!decoded) {
        platform::Log::info("Error read file");
        return decoded.error();
    }
    // NOTE: Messages queued in this process are newer than the file (a failed write leaves the
    // file behind the queue), so the file only fills an empty queue.
    if (queueImportantMessage.empty())
        queueImportantMessage = std::move(*decoded);
    return {};
}

void NetManager::WriteToFile()
{
    if (m_queueFileLeftUntouched)
        return;
    // If encoding fails, the file keeps its previous content. A failed write is only reported,
    // since the queue in memory still holds the messages.
    auto const bytes = ObjectToByteArray(&queueImportantMessage);
    if (bytes)
        (void)ByteArrayToFile(QueueFilePath(), *bytes);
}

std::optional<std::vector<std::uint8_t>> NetManager::ObjectToByteArray(MessageCatalogue::Queue const* queue)
{
    if (!queue)
        return std::nullopt;
    auto encoded = MessageCatalogue::Encode(*queue);
    if (!encoded) {
        platform::StandardOutput::writeLine("Exception caught in process: " + encoded.error().message);
        return std::nullopt;
    }
    return std::move(*encoded);
}

platform::Result<MessageCatalogue::Queue> NetManager::ByteArrayToObject(std::span<const std::uint8_t> bytes)
{
    return MessageCatalogue::Decode(bytes);
}

bool NetManager::ByteArrayToFile(std::string const& fileName, std::span<const std::uint8_t> bytes)
{
    if (auto written = platform::Files::writeAllBytes(fileName, bytes); !written) {
        platform::StandardOutput::writeLine("Exception caught in process: " + written.error().message);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> NetManager::FileToByteArray(std::string const& fileName)
{
    auto stored = platform::Files::readStored(fileName, maxQueueFileBytes);
    if (stored.state != platform::Files::Stored::State::Read)
        return std::nullopt;
    return std::move(stored.bytes);
}

bool NetManager::Traced(platform::LogLevel level, std::string_view kind)
{
    // The engine's real time: virtual in headless runs, so the windows are the same every run.
    auto* engine = platform::Engine::current();
    // The kind is part of the limit: OnError and each received message class pass their own text,
    // so a flood of one does not silence another. Without an engine the time is 0.
    return m_traceLimit.admit(level, kind, engine ? engine->time().realtimeSinceStartup() : 0.0);
}

// Copies the damaged file and then removes it, so that ReadFile does not stumble over it again and
// WriteToFile can begin a new one.
void NetManager::SetDamagedFileAside(std::string const& reason)
{
    auto const path = QueueFilePath();
    // Read once more, because ReadFile hands back only the error and not the bytes.
    auto stored = platform::Files::readStored(path, maxQueueFileBytes);
    if (stored.state == platform::Files::Stored::State::Missing)
        return;
    // A file that cannot be read becomes an error here too, so both failures end in the branch
    // below.
    auto kept = stored.state == platform::Files::Stored::State::Read
        ? platform::Files::keepDamagedCopy(path, stored.bytes)
        : platform::Result<std::string>(platform::Error { stored.problem });
    if (!kept) {
        // Without a copy the file stays as it is, for the rest of the session.
        m_queueFileLeftUntouched = true;
        platform::Log::error("QueltaSDK: the queue file is damaged (" + reason
            + "); could not keep a copy: " + kept.error().message);
        return;
    }
    platform::Log::error("QueltaSDK: the queue file is damaged (" + reason + "); kept as " + *kept);
    // Deleted only after the copy exists, so the content is on disk at every moment.
    if (auto removed = platform::Files::deleteFile(path); !removed)
        platform::Log::error(
            "QueltaSDK: could not remove the damaged queue file: " + removed.error().message);
}

} // namespace Hublo
