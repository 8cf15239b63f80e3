/*
 * Restyles a tab button each late frame from the button's own interactable flag, so a tab change
 * needs no separate call here.
 */
#include "content/scenes/TabMark.h"

#include "content/scenes/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace content {

void TabMark::onLateFrame(float)
{
    bool const isChosen = chosen();
    if (auto* face = m_face.get())
        face->setColor(isChosen ? chosenFace : restFace);
    // The bar is switched only when its state differs, not every frame.
    if (auto* bar = m_bar.get(); bar && bar->activeSelf() != isChosen)
        bar->setActive(isChosen);
}

TabMark& TabMark::attach(platform::Button& button)
{
    auto& object = button.gameObject();
    auto& mark = object.addComponent<TabMark>();
    mark.m_button = button;
    mark.m_face = object.getComponent<platform::Image>();
    float const width = object.getComponent<platform::UiRect>()->size().x;
    auto& bar = SceneKit::image("ChosenBar", object, { width, 12 });
    bar.setColor(platform::Color::white());
    // The bar lies over the button and must not take its clicks.
    bar.setRaycastTarget(false);
    SceneKit::place(bar.gameObject(), { 0.5f, 0 }, { 0, 6 });
    mark.m_bar = bar.gameObject();
    // Applied once here, so the tab looks right before its first late frame.
    mark.onLateFrame(0);
    return mark;
}

bool TabMark::chosen() const
{
    auto* button = m_button.get();
    return button && !button->interactable();
}

} // namespace content
