/*
 * Keeps a health value and mirrors it in the sprite's material and visibility. setHealth does the
 * work; LoadHealth sets the maximum first, because the fill is divided by it.
 */
#include "Umbo/Health/Health.h"

#include "Umbo/Health/HealthManager.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"

namespace Umbo {

void Health::onDisabled()
{
    // NOTE: A bar without a manager has no list to leave.
    if (auto* manager = HealthManager::instance.get())
        manager->Remove(*this);
}

platform::SpriteRenderer* Health::spriteRenderer()
{
    if (!_spriteRenderer.isSet())
        _spriteRenderer = getComponent<platform::SpriteRenderer>();
    return _spriteRenderer.get();
}

void Health::setHealth(int value)
{
    _health = value;
    auto* renderer = spriteRenderer();
    if (!renderer)
        throw platform::NullReferenceError(describe() + " needs a sprite renderer on its object.");
    // The casts keep the fraction: 25 of 100 gives 0.25 and a visible bar, where int division
    // would give 0.
    renderer->material().setFloat(property, static_cast<float>(value) / static_cast<float>(startHealth));
    renderer->setEnabled(value >= 1 && value < startHealth);
    if (onValueChanged)
        onValueChanged(value);
}

void Health::LoadHealth(int Health)
{
    startHealth = Health;
    setHealth(Health);
}

} // namespace Umbo
