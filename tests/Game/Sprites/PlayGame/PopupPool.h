// PopupPool.h: a pool of grade popups with a picture per grade, as the round holds them.
#pragma once

#include "Game/Sprites/PlayGame/EatEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/media/Sprite.h"
#include "platform/motion/SpawnPool.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace popuptest {

// The pool's object, at the top level, is the popups' parent.
struct PopupPool {
    platform::SpawnPool* pool { nullptr };
    // The index is the grade. The tests compare a popup's picture with these same pointers, so the
    // order must match listEffect.
    std::vector<std::shared_ptr<platform::Sprite>> sprites;

    PopupPool()
    {
        auto& holder = *platform::GameObject::create("Popups");
        pool = &holder.addComponent<platform::SpawnPool>();
        auto& popup = *platform::GameObject::create("Popup");
        // Switched off before the components are added, so the original is not an active popup
        // itself.
        popup.setActive(false);
        popup.transform().setParent(&holder.transform());
        popup.addComponent<platform::Image>();
        popup.addComponent<platform::CanvasGroup>();
        auto& effect = popup.addComponent<EatEffect>();
        for (int grade = 0; grade < 4; ++grade) {
            sprites.push_back(std::make_shared<platform::Sprite>(
                "Grade_" + std::to_string(grade), platform::Vector2 { 8, 8 }));
            effect.listEffect.push_back(sprites.back());
        }
        // Handed over last, once the original has its components and all four pictures.
        pool->setOriginal(popup);
    }

    // Spawns at y = 100 under the pool's object, the height from which the tests measure the rise,
    // then sets the grade. Grades run from 0 to 3, one per picture.
    EatEffect& show(int grade)
    {
        auto popup = pool->spawn({ 0, 100, 0 }, platform::Quaternion::identity(), &pool->transform());
        auto& effect = *popup->getComponent<EatEffect>();
        effect.SetData(grade);
        return effect;
    }
};

} // namespace popuptest
