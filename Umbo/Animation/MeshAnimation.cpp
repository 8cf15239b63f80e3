#include "Umbo/Animation/MeshAnimation.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

namespace Umbo {

platform::MeshRenderer* MeshAnimation::meshRenderer()
{
    if (!_meshRenderer.isSet())
        _meshRenderer = getComponent<platform::MeshRenderer>();
    return _meshRenderer.get();
}

void MeshAnimation::OnFrameChange()
{
    // Outside play (the editing tools) the material is left alone.
    if (!platform::Application::isPlaying())
        return;
    auto* material = Material();
    if (!material) {
        reportMissingRenderer("mesh renderer");
        return;
    }
    // The whole texture the sprite lies on, not the sprite's rectangle of it.
    auto const& sprite = Frames[static_cast<std::size_t>(currentFrame)];
    material->setMainTexture(sprite ? sprite->texture() : nullptr);
}

platform::Material* MeshAnimation::Material()
{
    auto* renderer = meshRenderer();
    return renderer ? &renderer->material() : nullptr;
}

} // namespace Umbo
