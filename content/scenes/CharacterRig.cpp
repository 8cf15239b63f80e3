/*
 * Assembles singing characters from the painted poses: a tinted body image with an icon laid over
 * its head and an animator that swaps the pose. The integer "direct" is the pose number
 * throughout, indexing the state names here and the pose pictures alike. The player characters are
 * built in catalogue order and share one controller, while each body has an Animator of its own.
 */
#include "content/scenes/CharacterRig.h"

#include "content/pack/Canvas.h"
#include "content/pack/Catalogue.h"
#include "content/pack/PackResources.h"
#include "content/pack/SpritePainter.h"
#include "content/scenes/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <array>

namespace content {

namespace {

// The figure's head, as a share of the body's side: its centre above the middle and its size.
constexpr float headRise = 36.0f / 128;
// Both shares follow the head in SpritePainter's figure: its centre is 36 pixels above the middle
// of 128, and its outlined width of 46 is just under 0.36 of the side. At side 300 the icon is 108
// wide; if the painted head changes, change these too.
constexpr float headSide = 0.36f;

} // namespace

std::shared_ptr<platform::AnimatorController> CharacterRig::controller()
{
    // The order must match the pose numbers, as the index picks both the picture and the value of
    // "direct" that selects the state.
    constexpr std::array<char const*, SpritePainter::poseCount> poses { "idle", "left", "down", "up", "right",
        "special" };
    auto made = std::make_shared<platform::AnimatorController>();
    for (int direct = 0; direct < SpritePainter::poseCount; ++direct)
        made->addState({ poses[std::size_t(direct)], 0.5f, true,
            { SceneKit::sprite(PackResources::posePath(direct)) } });
    made->setDefaultState("idle");
    made->addInteger("direct", 0);
    for (int direct = 0; direct < static_cast<int>(poses.size()); ++direct)
        made->addIntegerSelect("direct", direct, poses[static_cast<std::size_t>(direct)]);
    return made;
}

platform::Animator& CharacterRig::addBody(platform::GameObject& character,
    std::shared_ptr<platform::Sprite> icon, platform::Color tint,
    std::shared_ptr<platform::AnimatorController> controller)
{
    // Body becomes child 0 only if character has no children yet. It starts on pose 0, the same
    // picture as the default state.
    auto& body
        = SceneKit::image("Body", character, { side, side }, SceneKit::sprite(PackResources::posePath(0)));
    body.setColor(tint);
    body.setRaycastTarget(false);
    auto& face = SceneKit::image("Face", body.gameObject(), { side * headSide, side * headSide },
        std::move(icon), { 0, side * headRise });
    face.setRaycastTarget(false);
    auto& animator = body.gameObject().addComponent<platform::Animator>();
    animator.setController(std::move(controller));
    return animator;
}

std::vector<platform::Ref<platform::GameObject>> CharacterRig::buildPlayerCharacters(
    platform::GameObject& holder)
{
    std::vector<platform::Ref<platform::GameObject>> characters;
    auto shared = controller();
    auto const names = Catalogue::playerCharacterNames();
    int const count = static_cast<int>(names.size());
    for (int index = 0; index < count; ++index) {
        std::string const name(names[std::size_t(index)]);
        auto& made = SceneKit::rect(name, holder, { side, side }).gameObject();
        addBody(made, SceneKit::sprite(PackResources::iconPath(name)), tint(index, count), shared);
        // Hidden once its body is complete; the list keeps the order of the names, so a
        // character's position in it is its index.
        made.setActive(false);
        characters.emplace_back(made);
    }
    return characters;
}

platform::Color CharacterRig::tint(int index, int count)
{
    // Hues are spread evenly round the circle: index 11 of 33 gives 120 degrees. The max avoids
    // dividing by zero when count is 0.
    return platform::Color(Canvas::fromHsv(360.0 * index / std::max(1, count), 0.35, 1.0));
}

} // namespace content
