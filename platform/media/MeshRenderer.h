// MeshRenderer.h: draws its object's mesh (a unit quad here) through its own material.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/media/Material.h"

namespace platform {

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    // This renderer's own material; set its main texture to change what the quad shows.
    Material& material() { return m_material; }
    Material const& material() const { return m_material; }
    void setMaterial(Material material) { m_material = std::move(material); }

private:
    Material m_material { "Mesh" };
};

} // namespace platform
