// AndroidBridgeError.h: a failure on the far side of the Android bridge, as the Java side reported it.
#pragma once

#include "platform/core/Errors.h"

#include <string>

namespace platform {

class AndroidBridgeError : public Exception {
public:
    AndroidBridgeError(std::string javaClass, std::string const& message, std::string trace = {})
        : Exception(message)
        , m_javaClass(std::move(javaClass))
        , m_trace(std::move(trace))
    {
    }

    // The Java exception's class ("java.lang.ClassNotFoundException").
    std::string const& javaClass() const { return m_javaClass; }
    std::string const& trace() const { return m_trace; }
    // Type, message and trace, the way the Java side prints them.
    std::string fullText() const
    {
        auto text = m_javaClass + ": " + what();
        if (!m_trace.empty())
            text += "\n" + m_trace;
        return text;
    }

private:
    std::string m_javaClass;
    std::string m_trace;
};

} // namespace platform
