// Receptors.h: a note skin's receptor row on the hit line, one mark a lane in the shape of its
// notes, lit while its lane is held down by its keys or by the pointer on its lane button.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
} // namespace platform

namespace content {

class ReceptorLight final : public platform::ComponentOf<ReceptorLight> {
public:
    int lane { 0 };
    std::shared_ptr<platform::Sprite> rest;
    std::shared_ptr<platform::Sprite> lit;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Button> pad; // The lane's button, where the screen has one.

    bool isLit() const;

    // Skin's row under parent, hidden: four receptors named "Receptor_" + lane, each the size of
    // the skin's notes on the field.
    static platform::GameObject& buildRow(std::string name, platform::GameObject& parent, int skin);
    // Every receptor below root takes its lane's button.
    static void connect(platform::GameObject& root, std::array<platform::Button*, 4> const& pads);

protected:
    void onLateFrame(float deltaSeconds) override;
};

} // namespace content
