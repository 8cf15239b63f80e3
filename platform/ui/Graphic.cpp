/*
 * Works out a graphic's effective alpha on demand; nothing is stored here, so every call asks the
 * canvas groups again.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

float Graphic::visibleAlpha() const
{
    return m_color.a * CanvasGroup::alphaAt(gameObject());
}

} // namespace platform
