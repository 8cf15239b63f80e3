/*
 * Logs an event's name before moving the whole event into the ordered list; reset empties both.
 */
#include "platform/services/Attribution.h"

namespace platform {

void Attribution::sendEvent(std::string name, std::map<std::string, std::string> values)
{
    m_calls.record("sendEvent", name);
    m_events.push_back({ std::move(name), std::move(values) });
}

void Attribution::reset()
{
    m_events.clear();
    m_calls.clear();
}

} // namespace platform
