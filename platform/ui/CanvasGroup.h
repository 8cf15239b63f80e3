// CanvasGroup.h: fades a UI subtree as one and can let the pointer pass through all of it.
#pragma once

#include "platform/core/ComponentOf.h"

namespace platform {

class GameObject;

class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    // Multiplies the alpha of every graphic on this object and below it; kept in [0, 1].
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

    // False: no graphic on this object or below it is hit by the pointer, so no control there
    // takes input. Only groups that are active and enabled count.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    // The product of the alphas of the live groups on object and its ancestors.
    static float alphaAt(GameObject const& object);
    // False when a live group on object or an ancestor lets the pointer through.
    static bool raycastsReach(GameObject const& object);

private:
    float m_alpha { 1 };
    bool m_blocksRaycasts { true };
};

} // namespace platform
