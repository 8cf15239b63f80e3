// CharacterRig.h: the singing characters as authored: a body on child 0 whose animator follows "direct".
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
class AnimatorController;
class GameObject;
class Sprite;
} // namespace platform

namespace content {

class CharacterRig {
public:
    // "idle", "left", "down", "up", "right" and "special", chosen by the integer "direct" 0 to 5.
    static std::shared_ptr<platform::AnimatorController> controller();

    // Gives character its child 0, "Body", which shows the sprite and carries the animator.
    static platform::Animator& addBody(platform::GameObject& character,
        std::shared_ptr<platform::Sprite> sprite, std::shared_ptr<platform::AnimatorController> controller,
        platform::Vector2 size = { 420, 420 });
    // A character object named name under parent, with its body.
    static platform::GameObject& build(std::string name, platform::GameObject& parent,
        std::shared_ptr<platform::Sprite> sprite, std::shared_ptr<platform::AnimatorController> controller,
        platform::Vector2 size = { 420, 420 });
    // The 33 player characters, one per character skin, hidden, under holder; the round and the
    // practice screen each have their own list.
    static std::vector<platform::Ref<platform::GameObject>> buildPlayerCharacters(
        platform::GameObject& holder);
};

} // namespace content
