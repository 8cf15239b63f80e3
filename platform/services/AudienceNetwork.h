// AudienceNetwork.h: the simulated audience-network advertisement service; only its initialisation is used.
#pragma once

#include "platform/services/ServiceCalls.h"

namespace platform {

class AudienceNetwork {
public:
    void initialize();

    bool isInitialized() const { return m_initializeCount > 0; }
    // Every initialisation is recorded, repeats included.
    int initializeCount() const { return m_initializeCount; }
    ServiceCalls const& calls() const { return m_calls; }
    void reset();

private:
    int m_initializeCount { 0 };
    ServiceCalls m_calls;
};

} // namespace platform
