#include "platform/core/FrameTime.h"

#include <algorithm>

namespace platform {

void FrameTime::beginFrame(double realtime)
{
    double elapsed = std::clamp(realtime - m_realtime, 0.0, maximumDelta);
    m_realtime = realtime;
    ++m_frameCount;
    m_unscaledDelta = elapsed;
    m_unscaledTime += elapsed;
    m_delta = elapsed * m_timeScale;
    m_time += m_delta;
    // The smoothing follows the real frame length; scaling after it keeps a pause at exactly 0.
    m_smoothUnscaled = m_frameCount == 1 ? elapsed : m_smoothUnscaled + (elapsed - m_smoothUnscaled) * 0.2;
    m_smoothDelta = m_smoothUnscaled * m_timeScale;
}

} // namespace platform
