/*
 * Creates bars, lists them and, while lockRotation is set, turns the live ones to the same world
 * rotation every frame. That rotation is computed once, on the first frame, so later changes to
 * rotationConstraint have no effect. Bars leave the list through Remove, which Health calls when
 * disabled.
 */
#include "Umbo/Health/HealthManager.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace Umbo {

void HealthManager::onFirstFrame()
{
    euler = platform::Quaternion::euler(rotationConstraint);
}

void HealthManager::onFrame(float)
{
    if (!lockRotation)
        return;
    std::size_t const count = Healths.size();
    for (std::size_t i = 0; i < count && i < Healths.size(); ++i) {
        if (auto* bar = Healths[i].get())
            bar->transform().setRotation(euler);
    }
}

Health& HealthManager::CreateHealth(int Health, platform::Vector3 offset, platform::Transform& handler)
{
    auto& source = *Source;
    auto bar = platform::GameObject::instantiate(source, handler);
    bar->startHealth = Health;
    bar->setHealth(Health);
    auto& placement = bar->transform();
    placement.setLocalPosition(offset + position);
    // With local scale one, lossyScale shows the parents' share alone, and dividing by it cancels
    // them: wanted 1 under parents scaled 2 gives local 0.5, so world 1.
    placement.setLocalScale(platform::Vector3::one());
    platform::Vector3 const wanted = source.transform().localScale();
    platform::Vector3 const world = placement.lossyScale();
    placement.setLocalScale({ wanted.x / world.x, wanted.y / world.y, wanted.z / world.z });
    Healths.push_back(bar);
    return *bar;
}

Health& HealthManager::CreateHealth(
    int Health, platform::Vector3 offset, platform::Quaternion rotation, platform::Transform& handler)
{
    auto& bar = CreateHealth(Health, offset, handler);
    // While lockRotation is set, the next onFrame replaces this rotation.
    bar.transform().setRotation(rotation);
    return bar;
}

void HealthManager::Remove(Health& health)
{
    auto found = std::find(Healths.begin(), Healths.end(), &health);
    if (found != Healths.end())
        Healths.erase(found);
}

} // namespace Umbo
