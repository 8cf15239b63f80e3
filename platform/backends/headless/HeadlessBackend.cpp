/*
 * Stands in for a real screen: events queue up between frames and are handed over in order when
 * the next frame begins. The clock is either a sum of frame lengths or the steady clock, depending
 * on the pacing.
 */
#include "platform/backends/headless/HeadlessBackend.h"

#include <thread>

namespace platform {

HeadlessBackend::HeadlessBackend(Pacing pacing, int width, int height)
    : m_pacing(pacing)
    , m_width(width)
    , m_height(height)
{
}

void HeadlessBackend::setScreenSize(int width, int height)
{
    m_pending.push_back(BackendEvent::screenSize(width, height));
}

void HeadlessBackend::beginFrame(double frameSeconds, std::vector<BackendEvent>& events)
{
    if (m_pacing == Pacing::Virtual)
        m_virtualSeconds += frameSeconds;
    m_frameStart = SteadyClock::now();
    for (auto const& event : m_pending) {
        // The stored size changes only on delivery, so screenWidth() and the event agree within a
        // frame.
        if (event.type == BackendEvent::Type::ScreenSize) {
            m_width = event.width;
            m_height = event.height;
        }
        events.push_back(event);
    }
    m_pending.clear();
}

double HeadlessBackend::clockSeconds() const
{
    if (m_pacing == Pacing::Virtual)
        return m_virtualSeconds;
    return std::chrono::duration<double>(SteadyClock::now() - m_start).count();
}

void HeadlessBackend::endFrame(double frameSeconds)
{
    if (m_pacing != Pacing::RealTime)
        return;
    // Counted from the frame's start, so work is included: a 16 ms frame that worked 5 ms sleeps
    // about 11, and a late one does not wait.
    auto deadline = m_frameStart
        + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(frameSeconds));
    std::this_thread::sleep_until(deadline);
}

} // namespace platform
