#include "Umbo/Animation/SimpleAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Umbo {

void SimpleAnimation::onEnabled()
{
    isPlaying = playOnEnable;
    lastFrame = static_cast<float>(platform::Time::realtimeSinceStartup());
    ResetFrame();
}

void SimpleAnimation::onFrame(float)
{
    if (!isPlaying)
        return;
    // NOTE: An empty list has no frame to move to; it waits for frames instead of stepping.
    if (Frames.empty())
        return;
    float const now = static_cast<float>(platform::Time::realtimeSinceStartup());
    // A late step is not made up for: the next one is timed from this one.
    if (now - 1.0f / static_cast<float>(frameRate) >= lastFrame) {
        lastFrame = now;
        step();
    }
}

void SimpleAnimation::Stop()
{
    isPlaying = false;
    ResetFrame();
}

void SimpleAnimation::Restart()
{
    ResetFrame();
    if (onRestartCallback)
        onRestartCallback();
    isPlaying = true;
}

void SimpleAnimation::reportMissingRenderer(char const* renderer)
{
    if (m_reported)
        return;
    m_reported = true;
    platform::Log::error(describe() + " has no " + renderer + " to show its frames on.");
}

void SimpleAnimation::ResetFrame()
{
    currentFrame = Reverse ? static_cast<int>(Frames.size()) - 1 : 0;
}

void SimpleAnimation::step()
{
    int const count = static_cast<int>(Frames.size());
    if (Reverse)
        currentFrame = currentFrame - 1 < 0 ? count - 1 : currentFrame - 1;
    else
        currentFrame = currentFrame + 1 >= count ? 0 : currentFrame + 1;
    if (currentFrame == 0 || currentFrame == count - 1) {
        if (onCompleteCallback)
            onCompleteCallback();
        if (!Loop)
            isPlaying = false;
    }
    // The callback may have restarted (and so moved) the frame; keep within the list.
    if (currentFrame < 0 || currentFrame >= static_cast<int>(Frames.size()))
        return;
    OnFrameChange();
}

} // namespace Umbo
