/*
 * Shows the home root when the state awakes, provided it is still alive.
 */
#include "content/scenes/HomeStatePlaceholder.h"

#include "platform/core/GameObject.h"

namespace content {

void HomeStatePlaceholder::onStateAwake()
{
    if (root.alive())
        root->setActive(true);
}

} // namespace content
