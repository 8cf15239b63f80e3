// SkinPages.h: the skin screen's three pages (characters, note skins, hit effects): one shows at a
// time, and the button of the page that shows is the chosen one.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

#include <vector>

namespace platform {
class Button;
class GameObject;
} // namespace platform

namespace content {

class SkinPages final : public platform::ComponentOf<SkinPages> {
public:
    std::vector<platform::Ref<platform::GameObject>> pages;
    std::vector<platform::Ref<platform::Button>> buttons; // By page.

    // Shows page (out of range: none) and hides the others.
    void Show(int page);
};

} // namespace content
