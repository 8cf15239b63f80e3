// SocketIoUrl.h: the server address of a Socket.IO connection and the handshake request built from it.
#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Extra handshake query parameters, sent in the order given.
using SocketIoQuery = std::vector<std::pair<std::string, std::string>>;

class SocketIoUrl {
public:
    // Accepts http, https, ws and wss; the path is the Socket.IO endpoint (for example "/publish/").
    [[nodiscard]] static Result<SocketIoUrl> parse(std::string_view url);

    bool isSecure() const { return m_secure; }
    std::string const& host() const { return m_host; }
    std::string const& port() const { return m_port; }
    std::string const& path() const { return m_path; }

    // The HTTP request target of the WebSocket handshake:
    // path + "?EIO=4&transport=websocket" + "&key=value" for each parameter.
    std::string target(SocketIoQuery const& query) const;
    // The whole URL, "ws://host:port" + target (for logs).
    std::string text(SocketIoQuery const& query) const;

    // Escapes only the bytes that would change the meaning of a query component ("&", "=", "#",
    // "+", "%", space, controls, non-ASCII and the like); ordinary values pass byte for byte.
    static std::string escapeQueryComponent(std::string_view component);

private:
    bool m_secure { false };
    std::string m_host;
    std::string m_port;
    std::string m_path { "/" };
};

} // namespace platform
