/*
 * Works out the box afresh from the transform on each call, so a move or resize shows at once.
 */
#include "platform/motion/BoxCollider.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace platform {

Collider::Box BoxCollider::worldBox() const
{
    auto const position = transform().position();
    auto const scale = transform().lossyScale();
    Vector2 const centre { position.x + m_offset.x * scale.x, position.y + m_offset.y * scale.y };
    // A negative scale would swap the corners; the absolute value keeps min at or below max.
    Vector2 const half { std::abs(m_size.x * scale.x) / 2, std::abs(m_size.y * scale.y) / 2 };
    return { { centre.x - half.x, centre.y - half.y }, { centre.x + half.x, centre.y + half.y } };
}

} // namespace platform
