// One headless run: the start hook, the limits, the log file and the closing summary.
#include "app/Runner.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/data/Files.h"

#include <gtest/gtest.h>

#include "tests/support/SocketPeer.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// Returns an empty path when the folder cannot be created, which each caller checks before using
// it. A new folder for each call keeps one test's log away from another's.
std::filesystem::path temporaryFolder()
{
    auto pattern = (std::filesystem::temp_directory_path() / "rhythm-runner-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path {};
}

// The log's text; empty when there is none.
std::string readText(std::filesystem::path const& path)
{
    auto text = platform::Files::readAllText(path.string());
    return text ? std::move(*text) : std::string {};
}

} // namespace

TEST(Runner, RunsTheStartedSceneToTheLimitAndSummarises)
{
    auto folder = temporaryFolder();
    ASSERT_FALSE(folder.empty());
    auto line = app::CommandLine::parse({ "--data-dir", folder.string(), "--frames", "30", "--json" });
    ASSERT_TRUE(line.ok());

    testing::internal::CaptureStdout();
    int code = app::Runner::run(
        *line,
        [](platform::Engine& engine) {
            engine.sceneRegistry().add("Boot", [] { platform::GameObject::create("boot"); });
            platform::Scenes::load(0);
            platform::Log::warning("a warning for the count");
        },
        [](platform::Engine& engine) { return engine.time().frameCount() >= 12; });
    auto output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(code, 0);
    EXPECT_NE(output.find("\"frames\":12"), std::string::npos) << output;
    EXPECT_NE(output.find("\"scene\":\"Boot\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"warnings\":1"), std::string::npos) << output;
    EXPECT_NE(readText(folder / "rhythm.log").find("warning: a warning for the count"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Runner, StandardErrorShowsColourTagsAsTextTheLogFileKeepsThem)
{
    auto folder = temporaryFolder();
    ASSERT_FALSE(folder.empty());
    auto line = app::CommandLine::parse({ "--data-dir", folder.string(), "--frames", "1" });
    ASSERT_TRUE(line.ok());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr(); // Not a terminal: no colours.
    app::Runner::run(*line,
        [](platform::Engine&) { platform::Log::warning("<color=#0092cc>QueltaSDK: Not online</color>"); });
    auto errors = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(errors, "warning: QueltaSDK: Not online\n");
    EXPECT_NE(readText(folder / "rhythm.log").find("warning: <color=#0092cc>QueltaSDK: Not online</color>"),
        std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Runner, DesktopRunsOnTheInstalledBackendUntilClosed)
{
    auto folder = temporaryFolder();
    ASSERT_FALSE(folder.empty());
    // No frame or time limit is given, so a headless run would stop at its default length.
    auto limitless = app::CommandLine::parse({ "desktop", "--data-dir", folder.string(), "--json" });
    ASSERT_TRUE(limitless.ok());

    // A build without the desktop backend says so instead of running headless.
    app::Runner::setDesktopBackend({});
    testing::internal::CaptureStderr();
    // The exit codes tell two failures apart: 2 when no backend is installed, 1 when an installed
    // one cannot be created. The second also passes on the backend's own message.
    EXPECT_EQ(app::Runner::run(*limitless, {}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no desktop backend"), std::string::npos);

    app::Runner::setDesktopBackend([]() -> platform::Result<std::unique_ptr<platform::Backend>> {
        return platform::fail("no display here");
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Runner::run(*limitless, {}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no display here"), std::string::npos);

    // Past the headless run's 10 s default (600 frames): until the window closes or the run is done.
    app::Runner::setDesktopBackend([]() -> platform::Result<std::unique_ptr<platform::Backend>> {
        // A headless backend takes the desktop's place, so the test needs no display.
        return std::unique_ptr<platform::Backend>(std::make_unique<platform::HeadlessBackend>());
    });
    testing::internal::CaptureStdout();
    // 700 lies beyond the 600 frames of the headless default, so reaching it proves that the
    // default does not apply here and that the hook ended the run.
    int code = app::Runner::run(
        *limitless, {}, [](platform::Engine& engine) { return engine.time().frameCount() >= 700; });
    auto output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(output.find("\"frames\":700"), std::string::npos) << output;
    // The desktop run reports real time although --realtime was not given.
    EXPECT_NE(output.find("\"realtime\":true"), std::string::npos) << output;
    // The installed backend is shared by the whole process, so it is taken out again for the tests
    // that follow.
    app::Runner::setDesktopBackend({});
    std::filesystem::remove_all(folder);
}

TEST(Runner, AFloodingTelemetryServerLeavesTheRunItsFramesItsSummaryAndASmallLog)
{
    support::SocketPeer peer;
    auto folder = temporaryFolder();
    ASSERT_FALSE(folder.empty());
    auto line = app::CommandLine::parse({ "--data-dir", folder.string(), "--frames", "3000", "--json" });
    ASSERT_TRUE(line.ok());
    NetMonobehavior::SetServerUrl(peer.url());
    // From the first connection on, as fast as the socket takes them, 2 KB each.
    peer.flood({ .bytes = 2048, .every = true });

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::uint64_t framesAtTheSecondConnection = 0;
    int code = app::Runner::run(
        *line,
        [](platform::Engine& engine) {
            engine.sceneRegistry().add(
                "Boot", [] { platform::GameObject::create("boot")->addComponent<NetMonobehavior>(); });
            platform::Scenes::load(0);
        },
        [&](platform::Engine& engine) {
            // A moment of real time per frame, for the flood to arrive; done once it made the
            // client drop the link and connect again.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (peer.connections().size() >= 2 && framesAtTheSecondConnection == 0)
                framesAtTheSecondConnection = engine.time().frameCount();
            return framesAtTheSecondConnection > 0
                && engine.time().frameCount() >= framesAtTheSecondConnection + 30;
        });
    testing::internal::GetCapturedStderr();
    auto output = testing::internal::GetCapturedStdout();
    peer.stopFlood();
    NetMonobehavior::SetServerUrl({});

    EXPECT_EQ(code, 0);
    EXPECT_GT(framesAtTheSecondConnection, 0u) << "the flood never dropped the link";
    auto summary = nlohmann::json::parse(output, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << output;
    EXPECT_EQ(summary["frames"], framesAtTheSecondConnection + 30);
    // Per ten seconds of the run's (virtual) time, ten traced events of three lines and a count,
    // then the session's own lines: nothing like the flood. A busy machine takes more frames
    // before the link drops, and so more windows.
    auto const windows = static_cast<int>(summary["frames"].get<std::uint64_t>() / 600 + 1);
    EXPECT_LT(summary["warnings"].get<int>(), 32 * windows + 30) << readText(folder / "rhythm.log");
    EXPECT_LT(std::filesystem::file_size(folder / "rhythm.log"), windows * 64u * 1024u);
    platform::DispatchQueue idle;
    EXPECT_TRUE(support::SocketPeer::waitUntil(idle, [&] { return !peer.floodEnds().empty(); }));
    std::filesystem::remove_all(folder);
}
