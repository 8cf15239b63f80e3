// tests/Umbo/File/Scripts/FileDemoTest.cpp
#include "Umbo/File/Scripts/FileDemo.h"

#include "Umbo/File/Scripts/Device.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> infoLines(platform::LogCapture const& log)
{
    std::vector<std::string> lines;
    for (auto const& entry : log.entries())
        if (entry.level == platform::LogLevel::Info && entry.text.find("Initialized") == std::string::npos)
            lines.push_back(entry.text);
    return lines;
}

} // namespace

TEST(FileDemo, CountsOneUpFromRunToRun)
{
    support::EngineHarness harness;
    Umbo::Device::instance().logType = Umbo::LogType {};
    harness.spawn<FileDemo::FileDemo>();
    harness.stepFrames(1);
    // A second demo in the same run reads the file as last saved; only the first is written back.
    harness.spawn<FileDemo::FileDemo>();
    harness.stepFrames(1);
    EXPECT_EQ(infoLines(harness.log()), (std::vector<std::string> { "0", "0" }));

    harness.restart();
    harness.log().clear();
    harness.spawn<FileDemo::FileDemo>();
    harness.stepFrames(1);
    EXPECT_EQ(infoLines(harness.log()), (std::vector<std::string> { "1" }));
}
