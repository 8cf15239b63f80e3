// EatEffect.h: the grade popup of a judged press: pops in, rises, sinks back, fades and returns to its pool.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/motion/Sequence.h"

#include <memory>
#include <vector>

namespace platform {
class Image;
class Sprite;
} // namespace platform

// On each pooled popup object, beside an image and a canvas group; its pool is a component of
// its parent.
class EatEffect final : public platform::ComponentOf<EatEffect> {
public:
    // Authored: the picture per grade 0-3.
    std::vector<std::shared_ptr<platform::Sprite>> listEffect;
    platform::Ref<platform::Image> img; // Looked up at wake.

    // Shows grade type and plays the 1.5 s popup; at its end the popup despawns itself.
    void SetData(int type);

protected:
    void onWake() override;

private:
    void despawn();

    platform::Sequence m_show;
};
