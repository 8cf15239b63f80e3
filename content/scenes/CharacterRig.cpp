/*
 * Builds characters as a parent object with an animated "Body" image beneath it, where one integer
 * parameter selects the pose. build creates the parent and has addBody fill it;
 * buildPlayerCharacters repeats that for each catalogue name with one common controller.
 */
#include "content/scenes/CharacterRig.h"

#include "content/pack/Catalogue.h"
#include "content/pack/PackResources.h"
#include "content/scenes/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <array>

namespace content {

std::shared_ptr<platform::AnimatorController> CharacterRig::controller()
{
    // The position in this array is the "direct" value that selects the pose, so 1 is "left" and 4
    // is "right"; reordering the names changes what every number means.
    constexpr std::array<char const*, 6> poses { "idle", "left", "down", "up", "right", "special" };
    auto made = std::make_shared<platform::AnimatorController>();
    for (char const* pose : poses)
        made->addState({ pose, 0.5f, true, {} });
    made->setDefaultState("idle");
    // Starts at 0, which selects "idle", in agreement with the default state.
    made->addInteger("direct", 0);
    for (int direct = 0; direct < static_cast<int>(poses.size()); ++direct)
        made->addIntegerSelect("direct", direct, poses[static_cast<std::size_t>(direct)]);
    return made;
}

platform::Animator& CharacterRig::addBody(platform::GameObject& character,
    std::shared_ptr<platform::Sprite> sprite, std::shared_ptr<platform::AnimatorController> controller,
    platform::Vector2 size)
{
    // The body becomes child 0 only if the character has no children yet, so call this before
    // adding others.
    auto& body = SceneKit::image("Body", character, size, std::move(sprite));
    body.setRaycastTarget(false);
    auto& animator = body.gameObject().addComponent<platform::Animator>();
    animator.setController(std::move(controller));
    return animator;
}

platform::GameObject& CharacterRig::build(std::string name, platform::GameObject& parent,
    std::shared_ptr<platform::Sprite> sprite, std::shared_ptr<platform::AnimatorController> controller,
    platform::Vector2 size)
{
    auto& character = SceneKit::rect(std::move(name), parent, size).gameObject();
    addBody(character, std::move(sprite), std::move(controller), size);
    return character;
}

std::vector<platform::Ref<platform::GameObject>> CharacterRig::buildPlayerCharacters(
    platform::GameObject& holder)
{
    std::vector<platform::Ref<platform::GameObject>> characters;
    auto shared = controller();
    for (auto name : Catalogue::playerCharacterNames()) {
        std::string const character(name);
        auto& made = build(character, holder, SceneKit::sprite(PackResources::iconPath(character)), shared);
        // Each character starts hidden; the returned list keeps the catalogue's order, so an index
        // into one fits the other.
        made.setActive(false);
        characters.emplace_back(made);
    }
    return characters;
}

} // namespace content
