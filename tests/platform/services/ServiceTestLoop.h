// ServiceTestLoop.h: a stand-in main loop for service tests: a dispatch queue drained once per 1/60 s frame.
#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/services/ServiceDelivery.h"
#include "platform/services/Services.h"

namespace servicetest {

class ServiceTestLoop {
public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    ServiceTestLoop()
    {
        platform::ServiceDelivery::bind(m_queue, [this] { return m_now; });
        platform::Services::reset();
    }
    ~ServiceTestLoop()
    {
        platform::Services::reset();
        platform::ServiceDelivery::unbind();
    }
    ServiceTestLoop(ServiceTestLoop const&) = delete;
    ServiceTestLoop& operator=(ServiceTestLoop const&) = delete;

    // One frame: time moves on, then the queue is drained, as the frame loop does.
    void frame()
    {
        m_now += frameSeconds;
        ++m_frames;
        m_queue.drain();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    void seconds(double seconds) { frames(static_cast<int>(seconds / frameSeconds + 0.5)); }

    double now() const { return m_now; }
    int frameCount() const { return m_frames; }

private:
    platform::DispatchQueue m_queue;
    double m_now { 0 };
    int m_frames { 0 };
};

} // namespace servicetest
