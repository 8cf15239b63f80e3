// UiTestScene.h: small builders for UI tests: a canvas on a 1242 × 2208 screen (one pixel per unit).
#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/EngineHarness.h"

#include <string>

namespace uitest {

inline platform::Ref<platform::GameObject> canvas(support::EngineHarness& harness, int sortOrder = 0)
{
    harness.backend().setScreenSize(1242, 2208);
    harness.stepFrames(1);
    auto object = platform::GameObject::create("Canvas");
    object->addComponent<platform::Canvas>().setSortOrder(sortOrder);
    return object;
}

// A rectangle of the given size centred at position (offset from the parent's centre).
inline platform::GameObject& node(platform::GameObject& parent, std::string name,
    platform::Vector2 size = { 200, 200 }, platform::Vector2 position = {})
{
    auto object = platform::GameObject::create(std::move(name));
    object->transform().setParent(&parent.transform(), platform::KeepWorld::No);
    auto& rect = object->addComponent<platform::UiRect>();
    rect.setSize(size);
    rect.setLocalPosition(position);
    return *object;
}

inline platform::GameObject& image(platform::GameObject& parent, std::string name,
    platform::Vector2 size = { 200, 200 }, platform::Vector2 position = {})
{
    auto& object = node(parent, std::move(name), size, position);
    object.addComponent<platform::Image>();
    return object;
}

// Screen point at the centre of the canvas (621, 1104) plus an offset.
inline platform::Vector2 at(platform::Vector2 offset = {})
{
    return platform::Vector2 { 621, 1104 } + offset;
}

inline std::vector<std::string> hitNames(platform::Vector2 position)
{
    std::vector<std::string> names;
    for (auto const& hit : platform::UiRaycast::raycastAll(position))
        names.push_back(hit.object->name());
    return names;
}

} // namespace uitest
