/*
 * Checks how a server address becomes the WebSocket handshake target. parse() splits the address
 * into scheme, host, port and path or gives an error; target() and text() then append the two
 * fixed Engine.IO parameters and the caller's query in order, with values escaped as the second
 * test lists.
 */
#include "platform/net/SocketIoUrl.h"

#include <gtest/gtest.h>

using platform::SocketIoUrl;

TEST(SocketIoUrl, BuildsTheHandshakeTargetInOrder)
{
    auto url = SocketIoUrl::parse("http://127.0.0.1:12244/publish/");
    ASSERT_TRUE(url.ok()) << url.error().message;
    platform::SocketIoQuery query { { "version", "1.0.3" }, { "platform", "android" }, { "timezone", "-5" },
        { "language", "ChineseSimplified" }, { "code", "-1" }, { "session", "Xk3j_-9AbC" } };
    EXPECT_EQ(url->target(query),
        "/publish/?EIO=4&transport=websocket&version=1.0.3&platform=android&timezone=-5"
        "&language=ChineseSimplified&code=-1&session=Xk3j_-9AbC");
    // http turns into ws, and the fixed parameters are there even when the query is empty.
    EXPECT_EQ(url->text({}), "ws://127.0.0.1:12244/publish/?EIO=4&transport=websocket");
}

TEST(SocketIoUrl, EscapesOnlyWhatTheQuerySyntaxNeeds)
{
    struct Case {
        char const* value;
        char const* escaped;
    };
    // Escaping works on bytes: the é is two bytes in UTF-8 and gives %C3%A9. A plus has to be
    // escaped because many servers read it as a space.
    Case const cases[] = {
        { "1.2.3-beta_4~x", "1.2.3-beta_4~x" },
        { "Pixel 7", "Pixel%207" },
        { "a&b=c", "a%26b%3Dc" },
        { "#1?", "%231%3F" },
        { "+7", "%2B7" },
        { "100%", "100%25" },
        { "caf\xC3\xA9", "caf%C3%A9" },
        { "line\nbreak", "line%0Abreak" },
        { "(a):b@c/d!$*,;'", "(a):b@c/d!$*,;'" },
        { "", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SocketIoUrl::escapeQueryComponent(c.value), c.escaped);
    }
}

TEST(SocketIoUrl, ParsesSchemesHostsAndPorts)
{
    struct Case {
        char const* url;
        bool ok;
        bool secure;
        char const* host;
        char const* port;
        char const* path;
    };
    // Without a port the scheme decides, 443 or 80, and without a path it is "/". Schemes ignore
    // case, and IPv6 hosts lose their brackets. An address with its own query is refused, as are
    // user names and ports above 65535.
    Case const cases[] = {
        { "http://example.org:12244/publish/", true, false, "example.org", "12244", "/publish/" },
        { "https://example.org/publish/", true, true, "example.org", "443", "/publish/" },
        { "ws://example.org", true, false, "example.org", "80", "/" },
        { "WSS://[::1]:8443/x", true, true, "::1", "8443", "/x" },
        { "ftp://example.org/", false, false, "", "", "" },
        { "example.org:80/", false, false, "", "", "" },
        { "http://:80/", false, false, "", "", "" },
        { "http://example.org:/", false, false, "", "", "" },
        { "http://example.org:99999/", false, false, "", "", "" },
        { "http://example.org:80/p?x=1", false, false, "", "", "" },
        { "http://user@example.org/", false, false, "", "", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        auto url = SocketIoUrl::parse(c.url);
        // Fatal, because the checks below read the parsed value.
        ASSERT_EQ(url.ok(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(url->isSecure(), c.secure);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->path(), c.path);
    }
}
