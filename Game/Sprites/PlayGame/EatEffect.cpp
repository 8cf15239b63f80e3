/*
 * Plays the whole popup from one SetData call: it picks the grade's picture, resets scale and
 * alpha to zero, and starts a tween sequence whose last callback hands the object back to its
 * pool.
 */
#include "Game/Sprites/PlayGame/EatEffect.h"

#include "platform/core/GameObject.h"
#include "platform/motion/Ease.h"
#include "platform/motion/SpawnPool.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void EatEffect::onWake()
{
    img = getComponent<platform::Image>();
}

void EatEffect::SetData(int type)
{
    // A grade outside the list, such as 4 with four pictures, clears the sprite instead of
    // indexing past the end.
    if (img.alive())
        img->setSprite(type >= 0 && type < static_cast<int>(listEffect.size())
                ? listEffect[static_cast<std::size_t>(type)]
                : nullptr);
    auto* group = getComponent<platform::CanvasGroup>();
    if (group)
        group->setAlpha(0);
    auto& self = transform();
    self.setLocalScale({ 0, 0, 0 });

    // A popup reused before its last show ended starts over.
    m_show.kill();
    m_show = platform::Tweens::sequence();
    m_show.insert(0, platform::Tweens::scale(self, 1, 0.15f).setEase(platform::Ease::SineOut));
    if (group)
        m_show.insert(0, platform::Tweens::fade(*group, 1, 0.15f));
    m_show.insert(0, platform::Tweens::moveLocalYBy(self, 70, 0.25f).setEase(platform::Ease::SineOut));
    // Both moves are relative: up 70 by 0.25 s, then down 40 between 0.3 and 0.9 s, a net rise of
    // 30.
    m_show.insert(0.3f, platform::Tweens::moveLocalYBy(self, -40, 0.6f).setEase(platform::Ease::SineIn));
    if (group)
        m_show.insert(0.8f, platform::Tweens::fade(*group, 0, 0.25f));
    m_show.insert(1.25f, platform::Tweens::scale(self, 0, 0.25f).onComplete([this] { despawn(); }));
}

void EatEffect::despawn()
{
    platform::SpawnPool::despawnThroughParent(gameObject());
}
