// Attribution.h: the simulated attribution-analytics service: named events with text parameters.
#pragma once

#include "platform/services/ServiceCalls.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> values;

    bool operator==(AttributionEvent const&) const = default;
};

class Attribution {
public:
    void sendEvent(std::string name, std::map<std::string, std::string> values);

    // Scripting: every event sent, in order.
    std::vector<AttributionEvent> const& events() const { return m_events; }
    ServiceCalls const& calls() const { return m_calls; }
    void reset();

private:
    std::vector<AttributionEvent> m_events;
    ServiceCalls m_calls;
};

} // namespace platform
