// NetMonobehavior.h: the persistent component that opens the telemetry session at its first frame.
#pragma once

#include "1QueltaSDK/Scripts/Singleton/QSDK_PersistentSingleton.h"
#include "platform/core/ComponentOf.h"

#include <string>

class NetMonobehavior final : public platform::ComponentOf<NetMonobehavior,
                                  QueltaSDK::Singleton::QSDK_PersistentSingleton<NetMonobehavior>> {
public:
    // The telemetry server of this build (RHYTHM_TELEMETRY_URL, the loopback address unless the
    // build says otherwise), or the one set by SetServerUrl.
    static std::string ServerUrl();
    // Overrides the server for components made from now on (--telemetry-url, the environment);
    // an empty text goes back to the build's.
    static void SetServerUrl(std::string url);

    std::string const& uri() const { return m_uri; }

protected:
    void onFirstFrame() override;

private:
    static std::string& overrideUrl();

    // Fixed at construction: a component made after SetServerUrl talks to that server.
    std::string m_uri { ServerUrl() };
};
