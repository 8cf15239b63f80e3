// SimpleAnimation.h: a flipbook: a list of sprites shown one after another at a fixed rate of real
// time, so it keeps its pace at time scale 0. Concrete animations say where a frame is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/media/Sprite.h"

#include <functional>
#include <memory>
#include <vector>

namespace Umbo {

// The end frames are 0 and the last, whichever the direction; reaching one runs the completion
// callback and, without Loop, stops. An enable picks the start frame without showing it.
class SimpleAnimation : public platform::Component {
public:
    void Play() { isPlaying = true; }
    void Pause() { isPlaying = false; }
    void Stop();
    void Restart();
    // An empty callback clears it.
    void OnComplete(std::function<void()> callback) { onCompleteCallback = std::move(callback); }
    void OnRestart(std::function<void()> callback) { onRestartCallback = std::move(callback); }

    bool playing() const { return isPlaying; }
    int frame() const { return currentFrame; }

    int frameRate { 0 }; // Frames per second, 1 to 60 as authored; 0 never steps.
    bool playOnEnable { true };
    bool Loop { false };
    bool Reverse { false };
    std::vector<std::shared_ptr<platform::Sprite>> Frames;

protected:
    void onEnabled() override;
    void onFrame(float deltaSeconds) override;

    // Shows Frames[currentFrame].
    virtual void OnFrameChange() = 0;
    // Logs once per component that it cannot show its frames.
    void reportMissingRenderer(char const* renderer);

    int currentFrame { 0 }; // Read-only in the editor.

private:
    void ResetFrame();
    void step();

    std::function<void()> onCompleteCallback;
    std::function<void()> onRestartCallback;
    bool isPlaying { false }; // Read-only in the editor.
    float lastFrame { 0 }; // Read-only in the editor: real seconds of the last step.
    bool m_reported { false };
};

} // namespace Umbo
