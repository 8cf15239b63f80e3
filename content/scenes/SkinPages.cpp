/*
 * Shows one page by its index and hides the others, turning off the shown page's button and
 * turning the other buttons on.
 */
#include "content/scenes/SkinPages.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace content {

void SkinPages::Show(int page)
{
    for (std::size_t index = 0; index < pages.size(); ++index) {
        bool const shown = static_cast<int>(index) == page;
        if (auto* object = pages[index].get())
            object->setActive(shown);
        // There may be fewer buttons than pages.
        if (index < buttons.size())
            if (auto* button = buttons[index].get())
                button->setInteractable(!shown);
    }
}

} // namespace content
