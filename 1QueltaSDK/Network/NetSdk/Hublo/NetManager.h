// NetManager.h: the session with the telemetry server: the socket, the send path, the queue file.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/item/MessageCatalogue.h"
#include "platform/core/LogRepeatLimit.h"
#include "platform/core/Result.h"
#include "platform/net/SocketIoClient.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Hublo {

// Created on first use and kept for the process. Main thread only: the socket delivers its events
// through the engine's dispatch queue.
class NetManager {
public:
    static NetManager& Instance();
    // Closes the socket and forgets the manager; the next Instance() makes a new one.
    static void Destroy();

    NetManager() = default;
    ~NetManager();
    NetManager(NetManager const&) = delete;
    NetManager& operator=(NetManager const&) = delete;

    // Opens the connection to uri ("http://host:12244/publish/") with the account's handshake.
    void Start(std::string uri);
    // Sends, queues (important, while offline) or drops with the "Not online" warning.
    void Send(std::string const& eventConst, CSMessage const& message, bool isImportant);
    // A started session on an open socket.
    bool IsOnline() const;
    // Sends every queued important message, oldest first, and empties the queue file.
    void PushQueue();
    void StartSession();
    void Restart();

    // Where the connection handlers are registered; Start runs it once with the new socket.
    std::function<void(platform::SocketIoClient&)> OnStartListening;

    // Connection handlers.
    void OnServerConnect(platform::SocketIoEvent const& event);
    void OnServerDisconnect(platform::SocketIoEvent const& event);
    void OnError(platform::SocketIoEvent const& event);
    void OnReconnect(platform::SocketIoEvent const& event);
    void OnReconnecting(platform::SocketIoEvent const& event);
    void OnReconnectAttempt(platform::SocketIoEvent const& event);
    void OnReconnectFailed(platform::SocketIoEvent const& event);

    // The queue file, data folder + "/ImportantMessage". A file that is there but cannot be read
    // (or a damaged one of which no copy can be kept) is left untouched for the rest of the
    // manager's life: the queue is then kept in memory only.
    [[nodiscard]] platform::Result<void> ReadFile();
    void WriteToFile();
    static std::optional<std::vector<std::uint8_t>> ObjectToByteArray(MessageCatalogue::Queue const* queue);
    [[nodiscard]] static platform::Result<MessageCatalogue::Queue> ByteArrayToObject(
        std::span<const std::uint8_t> bytes);
    static bool ByteArrayToFile(std::string const& fileName, std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> FileToByteArray(std::string const& fileName);
    static std::string QueueFilePath();
    // An important message is a few hundred bytes, so this holds some ten thousand of them; a
    // larger file is set aside unread, so that reading it cannot take the memory of the process.
    static constexpr std::size_t maxQueueFileBytes = std::size_t { 4 } << 20;

    // What the handshake of the next connection attempt carries, in order.
    platform::SocketIoQuery const& HandshakeQuery() const { return m_query; }
    std::size_t QueuedCount() const { return queueImportantMessage.size(); }
    bool IsSessionStarted() const { return _isSessionStarted; }
    platform::SocketIoClient* Manager() const { return manager.get(); }

private:
    void Listen(platform::SocketIoClient& socket);
    void RegisterInboundDispatch();
    void AskDeviceIdThenInit();
    void SendInitSessionIfOpen();
    // A damaged queue file is kept beside itself for inspection and no longer stands in the way.
    void SetDamagedFileAside(std::string const& reason);
    // Whether the log takes another line of this kind now: a server that repeats itself is traced
    // in full a few times and then counted.
    bool Traced(platform::LogLevel level, std::string_view kind);

    MessageCatalogue::Queue queueImportantMessage;
    std::unique_ptr<platform::SocketIoClient> manager;
    std::string uri;
    bool _isSessionStarted { false };
    platform::SocketIoQuery m_query;
    bool m_queueFileLeftUntouched { false };
    // Ten of each kind per ten seconds; declared last, so that the count of the last ones is
    // written while the socket still stands.
    platform::LogRepeatLimit m_traceLimit { 10, 10.0 };
};

} // namespace Hublo
