// wss against the peer with a certificate made for this run: trusted, it connects; untrusted, the
// attempt fails as an error event and nothing is sent.
#include "platform/net/SocketIoClient.h"

#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace std::chrono_literals;
using support::SocketPeer;

namespace {

// A self-signed certificate for 127.0.0.1 in a folder of its own, removed afterwards.
struct Certificate {
    // Declared first because the two paths below are built from it, and members are initialized in
    // this order. The process id in its name keeps parallel runs apart.
    std::filesystem::path folder;
    std::filesystem::path key;
    std::filesystem::path certificate;

    Certificate()
        : folder(std::filesystem::temp_directory_path() / ("rhythm-tls-" + std::to_string(::getpid())))
        , key(folder / "key.pem")
        , certificate(folder / "certificate.pem")
    {
        std::filesystem::create_directories(folder);
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '"
            + key.string() + "' -out '" + certificate.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error(
                "openssl could not make a test certificate (scripts/setup.sh --tests installs it)");
    }
    ~Certificate() { std::filesystem::remove_all(folder); }
};

struct Outcome {
    bool connected { false };
    std::string error;
};

// Makes one attempt and returns how it ended. A connection also has to carry an event to the peer
// before it counts as working.
Outcome connectOnce(SocketPeer& peer, std::string trusted, std::string url = {})
{
    platform::DispatchQueue queue;
    platform::SocketIoOptions options;
    options.url = url.empty() ? peer.url() : url;
    options.trustedCertificateFile = std::move(trusted);
    // With retries off, a failed handshake gives a single outcome and the wait below ends on it.
    options.reconnection = platform::Reconnection::Off;
    platform::SocketIoClient client(options, queue);
    Outcome outcome;
    client.on(
        "error", [&](platform::SocketIoEvent const& event) { outcome.error = event.payload[1]["message"]; });
    client.open();
    SocketPeer::waitUntil(queue, [&] { return client.isOpen() || !outcome.error.empty(); });
    outcome.connected = client.isOpen();
    if (outcome.connected) {
        EXPECT_TRUE(client.emit("cs_level_log", { { "level", 1 } }).ok());
        EXPECT_TRUE(SocketPeer::waitUntil(queue, [&] { return peer.events("cs_level_log").size() == 1; }));
    }
    return outcome;
}

} // namespace

TEST(SocketIoClient, SpeaksTlsToATrustedServerOnly)
{
    Certificate certificate;
    SocketPeer peer(
        { .tlsKeyFile = certificate.key.string(), .tlsCertificateFile = certificate.certificate.string() });
    ASSERT_EQ(peer.url().substr(0, 8), "https://");

    auto untrusted = connectOnce(peer, {});
    EXPECT_FALSE(untrusted.connected);
    EXPECT_NE(untrusted.error.find("TLS handshake"), std::string::npos) << untrusted.error;
    // The handshake failed before any Socket.IO traffic, so the peer has no connection on record.
    EXPECT_TRUE(peer.connections().empty());

    // Trusted, but made out to another name than the one asked for.
    auto url = peer.url();
    auto misnamed = connectOnce(
        peer, certificate.certificate.string(), url.replace(url.find("127.0.0.1"), 9, "localhost"));
    EXPECT_FALSE(misnamed.connected);
    EXPECT_NE(misnamed.error.find("TLS handshake"), std::string::npos) << misnamed.error;

    auto trusted = connectOnce(peer, certificate.certificate.string());
    EXPECT_TRUE(trusted.connected) << trusted.error;
    // Counts over all three attempts, so this also shows that the misnamed one left nothing
    // behind.
    EXPECT_EQ(peer.connections().size(), 1u);
}
