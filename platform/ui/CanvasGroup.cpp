/*
 * Combines the enabled canvas groups met on the way from an object up to the root of its tree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

float CanvasGroup::alphaAt(GameObject const& object)
{
    float alpha = 1;
    for (Transform const* at = &object.transform(); at; at = at->parent()) {
        for (CanvasGroup const* group : at->gameObject().getComponents<CanvasGroup>()) {
            // Nested groups of 0.5 and 0.4 give 0.2; without any group the result stays 1.
            if (group->enabled())
                alpha *= group->alpha();
        }
    }
    return alpha;
}

bool CanvasGroup::raycastsReach(GameObject const& object)
{
    for (Transform const* at = &object.transform(); at; at = at->parent()) {
        for (CanvasGroup const* group : at->gameObject().getComponents<CanvasGroup>()) {
            // One such group settles it; a blocking group nearer the object cannot undo that.
            if (group->enabled() && !group->blocksRaycasts())
                return false;
        }
    }
    return true;
}

} // namespace platform
