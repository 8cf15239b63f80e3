/*
 * Swaps a receptor's picture between a rest and a lit sprite while its lane is held. buildRow
 * makes a hidden row for one note skin with both sprites loaded up front, and connect later hands
 * the lights their lane buttons. Until then a light answers to its lane's keys alone.
 */
#include "content/scenes/Receptors.h"

#include "Game/Scripts/LaneKeys.h"
#include "content/pack/PackResources.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace content {

bool ReceptorLight::isLit() const
{
    // Without a live pad the keys alone decide.
    bool const pressed = pad.alive() && pad->isPressed();
    return pressed
        || (lane >= 0 && lane < static_cast<int>(laneKeys.size()) && laneKeys[std::size_t(lane)].held());
}

void ReceptorLight::onLateFrame(float)
{
    auto* picture = image.get();
    if (!picture)
        return;
    auto const& wanted = isLit() ? lit : rest;
    if (picture->sprite() != wanted)
        picture->setSprite(wanted);
}

platform::GameObject& ReceptorLight::buildRow(std::string name, platform::GameObject& parent, int skin)
{
    auto& row = SceneKit::fill(std::move(name), parent, Shown::No).gameObject();
    float const side = ScreenLayout::receptorSide(skin);
    for (int lane = 0; lane < ScreenLayout::laneCount; ++lane) {
        // Four sprites a skin, in lane order: lane 1 of skin 2 is index 9.
        int const index = lane + 4 * skin;
        auto rest = SceneKit::sprite(PackResources::receptorPath(index));
        auto& picture = SceneKit::image("Receptor_" + std::to_string(lane), row, { side, side }, rest);
        SceneKit::place(picture.gameObject(), ScreenLayout::top, ScreenLayout::onHitLine(lane));
        picture.setRaycastTarget(false);
        auto& light = picture.gameObject().addComponent<ReceptorLight>();
        light.lane = lane;
        // The image was given its own share of this sprite above, so the local one can be moved.
        light.rest = std::move(rest);
        light.lit = SceneKit::sprite(PackResources::receptorPath(index, true));
        light.image = picture;
    }
    return row;
}

void ReceptorLight::connect(platform::GameObject& root, std::array<platform::Button*, 4> const& pads)
{
    // Rows are built hidden, so a search of active objects would miss them. Call this after the
    // rows exist; a null pad leaves its lights unchanged.
    for (auto* light : root.getComponentsInChildren<ReceptorLight>(platform::IncludeInactive::Yes)) {
        if (light->lane >= 0 && light->lane < static_cast<int>(pads.size()) && pads[std::size_t(light->lane)])
            light->pad = *pads[std::size_t(light->lane)];
    }
}

} // namespace content
