/*
 * Walks the buttons under a root and gives each its press feedback, choosing by the button's name
 * between a lane face with a glow and the plain ButtonEffect. It works on finished screens, so the
 * buttons must exist and carry their final names before attach runs.
 */
#include "content/scenes/LaneButtonEffects.h"

#include "Game/Scripts/ButtonEffect.h"
#include "content/pack/PackResources.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace content {

namespace {

// The position is the lane number, so the order must match the lanes.
constexpr std::array<char const*, 4> laneNames { "Left", "Down", "Up", "Right" };
constexpr std::array<std::string_view, 3> selfPulsing { "btnTestChar", "btnSelectSong", "btnSelectSkin" };

} // namespace

void LaneButtonEffects::attach(platform::GameObject& root)
{
    // Panels that start hidden hold buttons too, so inactive objects are searched as well.
    for (auto* button : root.getComponentsInChildren<platform::Button>(platform::IncludeInactive::Yes)) {
        // A button that already has the effect is passed over, so running attach again adds no
        // second one.
        if (button->getComponent<ButtonEffect>()
            || std::ranges::find(selfPulsing, button->gameObject().name()) != selfPulsing.end())
            continue;
        if (int const lane = laneOf(button->gameObject()); lane >= 0)
            addLane(*button, lane);
        else
            button->gameObject().addComponent<ButtonEffect>();
    }
}

void LaneButtonEffects::addLane(platform::Button& button, int lane)
{
    auto& object = button.gameObject();
    // At rest the face shows nothing, so that the receptor alone marks the hit line; pressed, it
    // glows round the receptor.
    auto rest = SceneKit::sprite(PackResources::blankPath());
    float const side = ScreenLayout::laneFaceSide();
    auto& face
        = SceneKit::image("Face", object, { side, side }, rest, { 0, ScreenLayout::hitLineInLaneButton() });
    face.setRaycastTarget(false);
    // As first child the face is drawn behind its siblings.
    face.transform().setSiblingIndex(0);
    auto& effect = object.addComponent<ButtonEffect>();
    effect.direct = lane;
    effect.normal = rest;
    effect.click = SceneKit::sprite(PackResources::laneGlowPath(lane));
}

int LaneButtonEffects::laneOf(platform::GameObject const& button)
{
    std::string const& name = button.name();
    for (int lane = 0; lane < static_cast<int>(laneNames.size()); ++lane) {
        // Both naming schemes lead to the same number: "LaneButton_2" and "btnLaneUp" each give 2.
        if (name == "LaneButton_" + std::to_string(lane) || name == std::string("btnLane") + laneNames[lane])
            return lane;
    }
    return -1;
}

} // namespace content
