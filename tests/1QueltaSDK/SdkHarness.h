// SdkHarness.h: a headless engine (which resets the simulated services) with the SDK's
// process-wide state reset, as at a fresh launch.
#pragma once

#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/LogManager.h"
#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/LogConfig.h"
#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigManager.h"
#include "platform/services/Services.h"
#include "tests/support/EngineHarness.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sdktest {

inline void resetSdkState()
{
    Hublo::NetManager::Destroy();
    Hublo::AccountManager::ResetForTesting();
    Hublo::RemoteConfigManager::ResetCacheForTesting();
    LogManager::ResetForTesting();
    Hublo::LogConfig::LogAds = Hublo::LogConfig::LogLevel = Hublo::LogConfig::LogInApp = true;
    Hublo::LogConfig::LogResource = Hublo::LogConfig::LogTimeLoadGame = true;
    Hublo::LogConfig::LogSessionMode = Hublo::LogConfig::UpdateAccount = true;
    NetMonobehavior::SetServerUrl({});
}

// The JSON of every message of that class the session traced as sent, online or not.
inline std::vector<nlohmann::json> traced(platform::LogCapture const& log, std::string const& className)
{
    std::vector<nlohmann::json> found;
    auto const entries = log.entries();
    std::string const open = "<color=#0092cc>";
    std::string const close = "</color>";
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].text == open + className + close) {
            auto const& text = entries[i + 1].text;
            found.push_back(
                nlohmann::json::parse(text.substr(open.size(), text.size() - open.size() - close.size())));
        }
    }
    return found;
}

class SdkHarness {
public:
    SdkHarness() { resetSdkState(); }
    // The socket posts to this engine's queue: it goes before the engine does.
    ~SdkHarness() { resetSdkState(); }
    SdkHarness(SdkHarness const&) = delete;
    SdkHarness& operator=(SdkHarness const&) = delete;

    support::EngineHarness& engine() { return m_engine; }
    platform::LogCapture& log() { return m_engine.log(); }

    // Steps frames, giving the network thread a moment between them, until done() holds.
    bool stepUntil(
        std::function<bool()> const& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto const deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            m_engine.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Steps for a stretch of real time, letting whatever is on its way arrive.
    void stepFor(std::chrono::milliseconds duration)
    {
        stepUntil([] { return false; }, duration);
    }

    // A second launch on the same data folder: the SDK's process state starts over.
    void relaunch()
    {
        resetSdkState();
        m_engine.restart();
    }

private:
    support::EngineHarness m_engine;
};

} // namespace sdktest
