// Order of callbacks, activation cascades and deferred destruction.
#include "platform/core/ComponentOf.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::GameObject;
using platform::Ref;

std::vector<std::string>* g_log = nullptr;

class Probe final : public platform::ComponentOf<Probe> {
public:
    std::string label { "probe" };

protected:
    void onWake() override { record("wake"); }
    void onEnabled() override { record("enable"); }
    void onDisabled() override { record("disable"); }
    void onFirstFrame() override { record("first"); }
    void onFrame(float) override { record("frame"); }
    void onDestroying() override { record("destroying"); }

private:
    void record(char const* what)
    {
        if (g_log)
            g_log->push_back(label + ":" + what);
    }
};

struct LogScope {
    std::vector<std::string> entries;
    LogScope() { g_log = &entries; }
    ~LogScope() { g_log = nullptr; }
};

} // namespace

TEST(ComponentLifecycle, AddToActiveObjectWakesThenEnablesInsideTheCall)
{
    support::EngineHarness harness;
    LogScope log;
    auto object = GameObject::create("holder");
    object->addComponent<Probe>();
    EXPECT_EQ(log.entries, (std::vector<std::string> { "probe:wake", "probe:enable" }));
    harness.stepFrames(2);
    EXPECT_EQ(log.entries, (std::vector<std::string> { "probe:wake", "probe:enable", "probe:first", "probe:frame", "probe:frame" }));
}
