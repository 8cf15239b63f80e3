/*
 * Answers a click with visual feedback, and the click sprite decides which kind. Without one, the
 * button pulses itself; with one, it is a lane button that triggers the home screen's hit effect
 * and then animates its face, by animator if there is one and by a tweened pulse otherwise.
 */
#include "Game/Scripts/ButtonEffect.h"

#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/Sprite.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Image.h"

void ButtonEffect::onPointerClick(platform::PointerEvent const&)
{
    if (!click) {
        pulseSelf();
        return;
    }
    // A lane button without its face (child 0) still shows the effect.
    auto& self = transform();
    showLaneEffect();
    if (self.childCount() == 0)
        return;
    auto& face = self.child(0);
    if (auto* animator = face.gameObject().getComponent<platform::Animator>()) {
        animator->play("anim", 0, 0);
        return;
    }
    pulseLane(face);
}

void ButtonEffect::showLaneEffect()
{
    auto* home = MusicPlayerState::instance.get();
    if (!home)
        return;
    if (auto* effect = home->effect.get())
        effect->ShowEffect(direct);
}

// Running pulses are never stopped: a click during one starts another beside it, and both end at 1.
void ButtonEffect::pulseLane(platform::Transform& face)
{
    // The tweens can outlive the button, so they hold a Ref to the image and their own shares of
    // both sprites instead of reading this component.
    platform::Ref<platform::Image> image(face.gameObject().getComponent<platform::Image>());
    auto pressed = click;
    auto rest = normal;
    auto grow = platform::Tweens::scale(face, pulseScale, pulseSeconds);
    grow.onUpdate([image, pressed] {
        if (auto* picture = image.get())
            picture->setSprite(pressed);
    });
    auto shrink = platform::Tweens::scale(face, 1, pulseSeconds);
    shrink.onUpdate([image, rest] {
        if (auto* picture = image.get())
            picture->setSprite(rest);
    });
    // Run in sequence: 0.1 s up to 1.2 with the pressed sprite, then 0.1 s back to 1 with the
    // resting one.
    platform::Tweens::sequence().append(grow).append(shrink);
}

void ButtonEffect::pulseSelf()
{
    // The shrink starts only when the growth completes, and the button may be destroyed by then,
    // hence the Ref.
    platform::Ref<platform::Transform> self(transform());
    platform::Tweens::scale(transform(), pulseScale, pulseSeconds).onComplete([self] {
        if (auto* target = self.get())
            platform::Tweens::scale(*target, 1, pulseSeconds);
    });
}
