// EffectMediator.h: one hit effect: an object per lane whose animator plays "anim" when shown.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

class EffectMediator final : public platform::ComponentOf<EffectMediator> {
public:
    // Authored: index = lane (0 left, 1 down, 2 up, 3 right); each carries an animator.
    std::vector<platform::Ref<platform::GameObject>> listEffect;

    // Plays "anim" from its start on the lane's animator, restarting it when it is playing. A lane
    // without an object or an animator shows nothing.
    void ShowEffect(int direct);
};
