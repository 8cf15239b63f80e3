// Health.h: a health bar drawn by the sprite renderer on its object, whose material shows the fill;
// shown only while partly full.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/SpriteRenderer.h"

#include <functional>
#include <string>

namespace Umbo {

// Its object must carry a sprite renderer; without one setting the health fails with a null reference.
class Health final : public platform::ComponentOf<Health> {
public:
    // The material's float property that shows the fill.
    std::string property { "_Horizontal" };
    // Told the new value after every assignment, also of an unchanged value.
    std::function<void(int)> onValueChanged;

    // Looked up on first use; null without one.
    platform::SpriteRenderer* spriteRenderer();

    int health() const { return _health; }
    // Fill = value ÷ startHealth; the renderer is enabled exactly when 1 ≤ value < startHealth.
    void setHealth(int value);
    // Starts full (and hidden) at Health.
    void LoadHealth(int Health);

    int startHealth { 0 }; // Read-only in the editor.

protected:
    void onDisabled() override;

private:
    platform::Ref<platform::SpriteRenderer> _spriteRenderer;
    int _health { 0 }; // Read-only in the editor.
};

} // namespace Umbo
