// The default headless run of the game: from the boot scene into "GameScene".
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "app/GameBoot.h"
#include "app/Runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(GameBoot, DefaultRunBootsIntoGameScene)
{
    // mkdtemp replaces the X's inside this string, so afterwards it holds the name of the new
    // folder.
    auto pattern = (std::filesystem::temp_directory_path() / "rhythm-boot-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The flag is static, so it is cleared before the run and again at the end to keep tests in
    // the same process apart.
    GoogleForceUpdate::ready = false;
    auto line = app::CommandLine::parse({ "--data-dir", pattern, "--seconds", "3", "--json" });
    ASSERT_TRUE(line.ok());

    // The JSON summary goes to standard output, so the capture has to start before the run.
    testing::internal::CaptureStdout();
    int code = app::Runner::run(*line, app::GameBoot::start, app::GameBoot::settleWorkers);
    auto output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(code, 0);
    EXPECT_NE(output.find("\"scene\":\"GameScene\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"errors\":0"), std::string::npos) << output;
    std::filesystem::remove_all(pattern);
    GoogleForceUpdate::ready = false;
}
