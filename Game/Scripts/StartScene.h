// StartScene.h: the boot: default unlocks and stored selections into GameParameter, the version label,
// the analytics check, and "GameScene" once that check and the store's update gate are through.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <atomic>
#include <memory>

namespace platform {
class Text;
}

class StartScene final : public platform::Component {
public:
    platform::Ref<platform::Text> loading; // Authored text "Loading".
    platform::Ref<platform::Text> txtVer;
    // Set on the analytics check's worker thread (release), read by the loading routine (acquire).
    // NOTE: shared with the worker, so a boot scene torn down before the check ends is never
    // written after it is gone.
    std::shared_ptr<std::atomic<bool>> firebaseReady { std::make_shared<std::atomic<bool>>(false) };
    float time { 0 }; // Fixed-step seconds since the label last changed.

protected:
    void onFixedStep(float deltaSeconds) override;
    void onFirstFrame() override;

private:
    platform::Routine LoadYourAsyncScene();
    void FirebaseInit();
};
