// CharacterRig.h: the singing characters as authored: a body on child 0 whose animator follows
// "direct", showing a figure in the pose of the lane it sings, with the character's icon as its head.
#pragma once

#include "platform/core/Color.h"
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
    static constexpr float side = 300;

    // "idle", "left", "down", "up", "right" and "special", chosen by the integer "direct" 0 to 5,
    // each showing its pose.
    static std::shared_ptr<platform::AnimatorController> controller();

    // Gives character its child 0, "Body": the figure in tint, which carries the animator, with the
    // icon on its head.
    static platform::Animator& addBody(platform::GameObject& character,
        std::shared_ptr<platform::Sprite> icon, platform::Color tint,
        std::shared_ptr<platform::AnimatorController> controller);
    // The 33 player characters, one per character skin, hidden, under holder; the round and the
    // practice screen each have their own list.
    static std::vector<platform::Ref<platform::GameObject>> buildPlayerCharacters(
        platform::GameObject& holder);
    // The colour of character index of count: its icon's hue, light.
    static platform::Color tint(int index, int count);
};

} // namespace content
