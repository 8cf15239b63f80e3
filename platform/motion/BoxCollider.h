// BoxCollider.h: a rectangular 2D trigger collider: a size and an offset in the object's local units.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/motion/Collider.h"

namespace platform {

// In world space the box sits at the object's position plus the offset, both scaled by the
// object's lossy scale; rotation is not taken into account.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    Vector2 size() const { return m_size; }
    void setSize(Vector2 size) { m_size = size; }
    Vector2 offset() const { return m_offset; }
    void setOffset(Vector2 offset) { m_offset = offset; }

    Box worldBox() const override;

private:
    Vector2 m_size { 1, 1 };
    Vector2 m_offset;
};

} // namespace platform
