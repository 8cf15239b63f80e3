// SpriteRenderer.h: draws a sprite in the world at its object's place, tinted, through its own material.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/ComponentOf.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteTarget.h"

#include <memory>

namespace platform {

class SpriteRenderer final : public ComponentOf<SpriteRenderer>, public SpriteTarget {
public:
    std::shared_ptr<Sprite> const& sprite() const override { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) override { m_sprite = std::move(sprite); }
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    // Higher orders are drawn later, on top.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    // This renderer's own material: a copied renderer gets a copy, never a shared one.
    Material& material() { return m_material; }
    Material const& material() const { return m_material; }
    void setMaterial(Material material) { m_material = std::move(material); }

private:
    std::shared_ptr<Sprite> m_sprite;
    Material m_material { "Sprite" };
    Color m_color { Color::white() };
    int m_sortingOrder { 0 };
};

} // namespace platform
