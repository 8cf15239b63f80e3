// MeshAnimation.h: a flipbook shown as the main texture of the mesh renderer's material on its
// object, only while the application plays.
#pragma once

#include "Umbo/Animation/SimpleAnimation.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"

namespace Umbo {

class MeshAnimation final : public platform::ComponentOf<MeshAnimation, SimpleAnimation> {
public:
    // Looked up on first use; null without one.
    platform::MeshRenderer* meshRenderer();

protected:
    void OnFrameChange() override;

private:
    // The renderer's own material.
    platform::Material* Material();

    platform::Ref<platform::MeshRenderer> _meshRenderer;
};

} // namespace Umbo
