// Singleton.h: a scene component whose newest woken instance is the shared one; ends with its scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Umbo {

template <class T> class Singleton : public platform::Component {
public:
    // Reads as missing once its scene is gone.
    static inline platform::Ref<T> instance;

protected:
    // Derived classes that add wake work override this and call it first.
    void onWake() override { instance = platform::Ref<T>(getComponent<T>()); }
};

} // namespace Umbo
