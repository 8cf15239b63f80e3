/*
 * Shifts the camera's local z once, on wake, by how much narrower the screen's aspect is than
 * width / height; later screen changes are not followed.
 */
#include "Umbo/Test/CameraAspect3D.h"

#include "Umbo/Core/Scripts/Vec3.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <limits>

void CameraAspect3D::onWake()
{
    Cam = getComponent<platform::Camera>();
    if (!Cam.alive())
        throw platform::NullReferenceError(describe() + " needs a camera on its object.");
    startZ = Cam->transform().localPosition().z;
    UpdateAspect();
}

void CameraAspect3D::UpdateAspect()
{
    float const d = width / height
        - static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
    // With 960 x 1600 (0.6) on a 1080 x 2400 screen (0.45), d is 0.15 and depth 5 adds 0.75 to
    // startZ. A wider screen makes d negative and leaves z at startZ.
    float const t = d < 0 ? 0 : std::min(d, 1.0f);
    float const z = startZ + 0 + (depth - 0) * t;
    float const keep = std::numeric_limits<float>::quiet_NaN();
    transform().setLocalPosition(Umbo::Vec3::set(transform().localPosition(), keep, keep, z));
}
