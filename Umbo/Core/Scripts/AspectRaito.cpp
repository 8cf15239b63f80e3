/*
 * Picks the authored shape nearest to the screen's aspect in one pass, then hands its orthographic
 * size to the camera.
 */
#include "Umbo/Core/Scripts/AspectRaito.h"

#include "Umbo/Core/Scripts/Float.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

void AspectRaito::onFirstFrame()
{
    // The casts make this a float division: 1080 by 1920 gives 0.5625.
    float const screen
        = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
    // Starts with aspect 0, so the first filter is taken without a comparison. An empty list
    // leaves it at zeros, and the camera gets size 0.
    AspectFilter chosen;
    for (auto const& filter : filters) {
        // A chosen shape of aspect 0 gives way to any other; on equal distances the earlier stays.
        if (chosen.Aspect() == 0)
            chosen = filter;
        else if (Umbo::Float::distance(chosen.Aspect(), screen)
            > Umbo::Float::distance(filter.Aspect(), screen))
            chosen = filter;
    }
    auto* camera = getComponent<platform::Camera>();
    if (!camera)
        throw platform::NullReferenceError(describe() + " needs a camera on its object.");
    camera->setOrthographicSize(chosen.orthoSize);
    platform::Log::info(chosen.toString());
}

platform::Camera* AspectRaito::Camera()
{
    if (!_Camera.isSet())
        _Camera = getComponent<platform::Camera>();
    return _Camera.get();
}
