/*
 * Splits a server address into scheme, host, port and path, and builds the handshake request
 * target and a full URL from them. Parsing cuts off the scheme, then the path, then the port,
 * fills in defaults, and stops with an error at the first part it cannot accept. The host is kept
 * without its IPv6 brackets, so code that joins it to a port must put them back.
 */
#include "platform/net/SocketIoUrl.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// RFC 3986 lets these stand in a query; "&", "=" and "+" are left out because query parsers
// give them meaning, and "?" because some servers split on it again.
bool passesUnescaped(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The view leaves out the literal's terminator, so a zero byte finds no match and gets
    // escaped.
    constexpr std::string_view allowed = "-._~!$'()*,;:@/";
    return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isValidPort(std::string_view port)
{
    // Five digits at most (99999) keep std::stoi in range. The digit test below also turns away
    // signs and spaces, which std::stoi would accept.
    if (port.empty() || port.size() > 5)
        return false;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int value = std::stoi(std::string(port));
    return value > 0 && value <= 65535;
}

} // namespace

Result<SocketIoUrl> SocketIoUrl::parse(std::string_view url)
{
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return fail("Socket.IO URL has no scheme: " + std::string(url));
    SocketIoUrl result;
    auto scheme = lowered(url.substr(0, schemeEnd));
    if (scheme == "https" || scheme == "wss")
        result.m_secure = true;
    else if (scheme != "http" && scheme != "ws")
        return fail("Socket.IO URL scheme must be http, https, ws or wss: " + std::string(url));

    auto rest = url.substr(schemeEnd + 3);
    if (rest.find_first_of("?#") != std::string_view::npos)
        return fail("Socket.IO URL must not carry a query or fragment: " + std::string(url));
    // With the path cut off first, an "@" or ":" inside it is not taken for part of the authority.
    // Without a slash the path stays "/".
    auto pathStart = rest.find('/');
    auto authority = rest.substr(0, pathStart);
    if (pathStart != std::string_view::npos)
        result.m_path = std::string(rest.substr(pathStart));
    if (authority.find('@') != std::string_view::npos)
        return fail("Socket.IO URL must not carry user information");

    std::string_view port;
    // Tells "host:", whose empty port is refused, from "host", which gets the default port.
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        // For "[::1]:8080" the bracket closes at index 4, the host becomes "::1" and the text
        // after it is ":8080".
        auto close = authority.find(']');
        if (close == std::string_view::npos)
            return fail("Socket.IO URL has an unclosed IPv6 address: " + std::string(url));
        result.m_host = std::string(authority.substr(1, close - 1));
        auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return fail("Socket.IO URL has text after its IPv6 address: " + std::string(url));
            port = after.substr(1);
            hasPort = true;
        }
    } else {
        auto colon = authority.find(':');
        result.m_host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            hasPort = true;
        }
    }
    if (result.m_host.empty())
        return fail("Socket.IO URL has no host: " + std::string(url));
    if (!hasPort)
        result.m_port = result.m_secure ? "443" : "80";
    else if (!isValidPort(port))
        return fail("Socket.IO URL has an invalid port: " + std::string(url));
    else
        result.m_port = std::string(port);
    return result;
}

std::string SocketIoUrl::target(SocketIoQuery const& query) const
{
    // The path is "/" or begins with a slash. With "/publish/" and the pair ("name", "a b") the
    // result is "/publish/?EIO=4&transport=websocket&name=a%20b".
    std::string result = m_path + "?EIO=4&transport=websocket";
    for (auto const& [key, value] : query) {
        result += '&';
        result += escapeQueryComponent(key);
        result += '=';
        result += escapeQueryComponent(value);
    }
    return result;
}

std::string SocketIoUrl::text(SocketIoQuery const& query) const
{
    // A colon can only come from a bracketed address: parse() ends other hosts at their first
    // colon.
    bool ipv6 = m_host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + m_host + "]" : m_host;
    return std::string(m_secure ? "wss://" : "ws://") + host + ":" + m_port + target(query);
}

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". The percent sign is escaped as well, so
// values must arrive unescaped: "%20" would turn into "%2520".
std::string SocketIoUrl::escapeQueryComponent(std::string_view component)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(component.size());
    for (char c : component) {
        auto byte = static_cast<unsigned char>(c);
        if (passesUnescaped(byte)) {
            result += c;
        } else {
            result += '%';
            result += digits[byte >> 4];
            result += digits[byte & 0xF];
        }
    }
    return result;
}

} // namespace platform
