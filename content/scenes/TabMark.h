// TabMark.h: shows which tab is chosen: the tab that is not interactable (its screen is the current
// one) takes the chosen colour and shows a bar along its bottom edge.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
} // namespace platform

namespace content {

class TabMark final : public platform::ComponentOf<TabMark> {
public:
    static constexpr platform::Color restFace { 0.2f, 0.2f, 0.3f, 1 };
    static constexpr platform::Color chosenFace { 0.9f, 0.45f, 0.1f, 1 };

    static TabMark& attach(platform::Button& button);

    bool chosen() const;

protected:
    void onLateFrame(float deltaSeconds) override;

private:
    platform::Ref<platform::Button> m_button;
    platform::Ref<platform::Image> m_face;
    platform::Ref<platform::GameObject> m_bar;
};

} // namespace content
