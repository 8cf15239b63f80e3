// SceneKit.h: the small pieces the scene builders are made of: objects, rectangles, images, labels,
// buttons and screen roots.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class Sprite;
class Text;
class UiRect;
} // namespace platform

namespace content {

enum class Shown { Yes, No };

class SceneKit {
public:
    // A scene object under parent (top level when null), at local (x, y).
    static platform::GameObject& object(std::string name, platform::GameObject* parent,
        platform::Vector2 position = {}, Shown shown = Shown::Yes);
    // A UI object whose rectangle of size hangs at anchor of its parent, pivot centred.
    static platform::UiRect& rect(std::string name, platform::GameObject& parent, platform::Vector2 size,
        platform::Vector2 anchor = { 0.5f, 0.5f }, platform::Vector2 position = {});
    // A rectangle covering its parent.
    static platform::UiRect& fill(std::string name, platform::GameObject& parent, Shown shown = Shown::Yes);
    static platform::Image& image(std::string name, platform::GameObject& parent, platform::Vector2 size,
        std::shared_ptr<platform::Sprite> sprite = {}, platform::Vector2 position = {});
    static platform::Text& label(std::string name, platform::GameObject& parent, std::string text,
        platform::Vector2 position = {}, int fontSize = 48);
    // An image with a button and a label on it.
    static platform::Button& button(std::string name, platform::GameObject& parent, std::string text,
        platform::Vector2 size, platform::Vector2 position = {});
    // Hangs object at anchor of its parent (the top edge (0.5, 1), the bottom edge (0.5, 0)), its
    // pivot at position from there.
    static void place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position);
    // A screen root: covers the canvas, carries the canvas group its screen fades, hidden until
    // its state begins unless shown.
    static platform::GameObject& screenRoot(
        std::string name, platform::GameObject& canvas, Shown shown = Shown::No);
    // A top-level object with the canvas.
    static platform::GameObject& canvas(std::string name);
    // Loads a sprite of the pack; none when missing.
    static std::shared_ptr<platform::Sprite> sprite(std::string const& path);
};

} // namespace content
