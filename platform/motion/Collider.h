// Collider.h: the base of the 2D trigger colliders: a box in world space whose contacts reach the trigger
// hooks.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Every collider is a trigger. While active and enabled it takes part in the trigger world's fixed
// steps, which call onTriggerEnter/onTriggerExit on every component of both objects in contact.
class Collider : public Component {
public:
    // An axis-aligned rectangle in world units.
    struct Box {
        Vector2 min;
        Vector2 max;
        bool overlaps(Box const& other) const
        {
            return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
        }
    };

    virtual Box worldBox() const = 0;

    // The tag of the collider's object ("Activator").
    std::string const& tag() const;
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }

protected:
    Collider() = default;
    Collider(Collider const&) = default;

    void onWake() override;
    void onDisabled() override;
    void onDestroying() override;

private:
    friend class TriggerWorld;

    // Counts the times the collider left the simulation; a contact made before then is stale.
    std::uint32_t m_presence { 0 };
};

} // namespace platform
