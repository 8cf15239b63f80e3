/*
 * Answers three separate questions: whether two colours match at a given coarseness, whether a
 * point lies in a circle, and whether the pointer is over the user interface.
 */
#include "Umbo/Core/Scripts/Bool.h"

#include "Umbo/Core/Scripts/Int.h"
#include "platform/core/Input.h"
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <vector>

namespace Umbo {

namespace {

int scaled(float channel, int acurate)
{
    // With acurate 10, channels 0.5 and 0.57 both become 5 and match, while 0.59 and 0.6 become 5
    // and 6 and differ.
    float const product = channel * static_cast<float>(acurate);
    return Int::fromDouble(std::trunc(static_cast<double>(product)));
}

} // namespace

bool Bool::ColorCompare(platform::Color a, platform::Color b, int acurate)
{
    return scaled(a.r, acurate) == scaled(b.r, acurate) && scaled(a.g, acurate) == scaled(b.g, acurate)
        && scaled(a.b, acurate) == scaled(b.b, acurate) && scaled(a.a, acurate) == scaled(b.a, acurate);
}

bool Bool::insideCircle(float radius, platform::Vector3 from, platform::Vector3 to)
{
    float const dx = to.x - from.x;
    float const dy = to.y - from.y;
    float const distance = std::sqrt(dx * dx + dy * dy);
    // Both sides are squares, so a negative radius acts like its positive value. An offset of 3
    // and 4 is outside radius 5, as 25 < 25 is false.
    return distance * distance < radius * radius;
}

bool Bool::IsPointerOverUIObject(platform::EventSystem const*)
{
    platform::PointerEvent event;
    event.position = platform::Input::pointerPosition();
    std::vector<platform::RaycastResult> hits;
    auto const* current = platform::EventSystem::current();
    if (!current)
        throw platform::NullReferenceError(
            "IsPointerOverUIObject: the user interface has no current event system.");
    current->raycastAll(event, hits);
    return !hits.empty();
}

} // namespace Umbo
