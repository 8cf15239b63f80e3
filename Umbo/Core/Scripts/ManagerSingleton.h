// ManagerSingleton.h: a scene component of which the first to wake wins and survives scene loads.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Umbo {

template <class T> class ManagerSingleton : public platform::Component {
public:
    static inline platform::Ref<T> instance;

protected:
    // Derived classes that add wake work override this and call it first. A later copy destroys
    // its whole object, silently.
    void onWake() override
    {
        if (!instance.alive()) {
            instance = platform::Ref<T>(getComponent<T>());
            platform::Component::dontDestroyOnLoad(gameObject());
            return;
        }
        platform::Component::destroy(gameObject());
    }
};

} // namespace Umbo
