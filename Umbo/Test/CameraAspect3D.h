// CameraAspect3D.h: when it wakes, moves its camera back along local z the narrower the screen is
// than the design shape.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/Camera.h"

// Its object must carry a camera; without one the wake fails with a null reference.
class CameraAspect3D final : public platform::ComponentOf<CameraAspect3D> {
public:
    float width { 960 };
    float height { 1600 };
    float depth { 5 }; // -50 to 50 in the editor: z per unit of aspect difference.
    platform::Ref<platform::Camera> Cam;
    float startZ { 0 };

protected:
    void onWake() override;

private:
    void UpdateAspect();
};
