/*
 * Plays one lane's hit animation, and quietly ignores a lane number outside the list.
 */
#include "Game/Scripts/EffectMediator.h"

#include "platform/media/Animator.h"

void EffectMediator::ShowEffect(int direct)
{
    // The sign is tested first, so only a non-negative number is converted to the unsigned index
    // type.
    if (direct < 0 || static_cast<std::size_t>(direct) >= listEffect.size())
        return;
    auto* lane = listEffect[static_cast<std::size_t>(direct)].get();
    if (!lane)
        return;
    if (auto* animator = lane->getComponent<platform::Animator>())
        animator->play("anim", 0, 0);
}
