/*
 * Builds scene objects in layers: object makes and parents a node, rect gives it a UiRect, and
 * fill, image and label build on rect. A button is an image with a Button and a label on it, and a
 * screen root is a fill with a CanvasGroup. The builders return a reference to what they made, so
 * that the caller can adjust it further.
 */
#include "content/scenes/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace content {

platform::GameObject& SceneKit::object(
    std::string name, platform::GameObject* parent, platform::Vector2 position, Shown shown)
{
    auto& made = *platform::GameObject::create(std::move(name));
    if (parent)
        made.transform().setParent(&parent->transform(), platform::KeepWorld::No);
    // Set after parenting, so the position counts from the parent; without one it is the world
    // position.
    made.transform().setLocalPosition({ position.x, position.y, 0 });
    if (shown == Shown::No)
        made.setActive(false);
    return made;
}

platform::UiRect& SceneKit::rect(std::string name, platform::GameObject& parent, platform::Vector2 size,
    platform::Vector2 anchor, platform::Vector2 position)
{
    auto& made = object(std::move(name), &parent, position);
    auto& area = made.addComponent<platform::UiRect>();
    area.setSize(size);
    area.setAnchor(anchor);
    return area;
}

platform::UiRect& SceneKit::fill(std::string name, platform::GameObject& parent, Shown shown)
{
    // No size of its own: the stretch makes it follow the parent.
    auto& area = rect(std::move(name), parent, { 0, 0 });
    area.setStretch(platform::Stretch::Fill);
    if (shown == Shown::No)
        area.gameObject().setActive(false);
    return area;
}

platform::Image& SceneKit::image(std::string name, platform::GameObject& parent, platform::Vector2 size,
    std::shared_ptr<platform::Sprite> sprite, platform::Vector2 position)
{
    auto& area = rect(std::move(name), parent, size, { 0.5f, 0.5f }, position);
    auto& picture = area.gameObject().addComponent<platform::Image>();
    picture.setSprite(std::move(sprite));
    return picture;
}

platform::Text& SceneKit::label(std::string name, platform::GameObject& parent, std::string text,
    platform::Vector2 position, int fontSize)
{
    // The box is 1000 wide whatever the text, and 1.5 times the font size high: 60 for size 40.
    // Callers that need a narrower one resize it afterwards.
    auto& area = rect(
        std::move(name), parent, { 1000, static_cast<float>(fontSize) * 1.5f }, { 0.5f, 0.5f }, position);
    auto& words = area.gameObject().addComponent<platform::Text>();
    words.setText(std::move(text));
    words.setFontSize(fontSize);
    // Labels never take the pointer from the control they sit on.
    words.setRaycastTarget(false);
    return words;
}

platform::Button& SceneKit::button(std::string name, platform::GameObject& parent, std::string text,
    platform::Vector2 size, platform::Vector2 position)
{
    auto& face = image(std::move(name), parent, size, {}, position);
    face.setColor({ 0.2f, 0.2f, 0.3f, 1 });
    auto& press = face.gameObject().addComponent<platform::Button>();
    // A child of the face, so it moves and hides with the button, and callers can reach it with
    // getComponentInChildren. It is made even when the text is empty.
    auto& caption = label("Text", face.gameObject(), std::move(text), {}, 40);
    caption.setColor(platform::Color::white());
    return press;
}

void SceneKit::place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position)
{
    // An object without a UiRect has no anchor and is only moved; z becomes 0 either way.
    if (auto* area = object.getComponent<platform::UiRect>())
        area->setAnchor(anchor);
    object.transform().setLocalPosition({ position.x, position.y, 0 });
}

platform::GameObject& SceneKit::screenRoot(std::string name, platform::GameObject& canvas, Shown shown)
{
    auto& root = fill(std::move(name), canvas).gameObject();
    root.addComponent<platform::CanvasGroup>();
    // fill left the root shown, so it is hidden here, once its group is on it.
    if (shown == Shown::No)
        root.setActive(false);
    return root;
}

platform::GameObject& SceneKit::canvas(std::string name)
{
    auto& made = object(std::move(name), nullptr);
    made.addComponent<platform::Canvas>();
    return made;
}

std::shared_ptr<platform::Sprite> SceneKit::sprite(std::string const& path)
{
    // Goes through the engine's resources, so the engine has to exist before sprites are asked
    // for.
    return platform::engine().resources().load<platform::Sprite>(path);
}

} // namespace content
