// QSDK_Singleton.h: a scene singleton of the SDK: the copy that woke last wins; it ends with its scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace QueltaSDK::Singleton {

template <class T>
class QSDK_Singleton : public platform::Component {
public:
    // The cached live copy, else the first one in the loaded scenes, else a new object with one.
    static T& Instance()
    {
        if (!_instance.alive())
            _instance = platform::Component::findObjectOfType<T>();
        if (!_instance.alive())
            _instance = platform::GameObject::create()->template addComponent<T>();
        return *_instance;
    }

protected:
    void onWake() override { _instance = static_cast<T&>(*this); }

    // Tested with the engine's liveness test: a destroyed copy counts as empty.
    static inline platform::Ref<T> _instance;
};

} // namespace QueltaSDK::Singleton
