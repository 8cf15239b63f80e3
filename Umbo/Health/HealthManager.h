// HealthManager.h: makes health bars from a template under a given parent and can hold them all at
// one world rotation.
#pragma once

#include "Umbo/Core/Scripts/Singleton.h"
#include "Umbo/Health/Health.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace Umbo {

class HealthManager final : public platform::ComponentOf<HealthManager, Singleton<HealthManager>> {
public:
    platform::Ref<Health> Source;
    // Added to the local position of every new bar.
    platform::Vector3 position;
    bool lockRotation { false };
    // Euler degrees of the locked rotation.
    platform::Vector3 rotationConstraint;
    // The bars made and not yet removed; a destroyed one may linger and is skipped.
    std::vector<platform::Ref<Health>> Healths;
    platform::Quaternion euler;

    // A full bar cloned from Source under handler, at offset + position, with the template's local
    // scale as its world scale. Fails with a null reference without Source.
    Health& CreateHealth(int Health, platform::Vector3 offset, platform::Transform& handler);
    Health& CreateHealth(
        int Health, platform::Vector3 offset, platform::Quaternion rotation, platform::Transform& handler);
    // The first occurrence; a bar not listed changes nothing.
    void Remove(Health& health);

protected:
    void onFirstFrame() override;
    void onFrame(float deltaSeconds) override;
};

} // namespace Umbo
