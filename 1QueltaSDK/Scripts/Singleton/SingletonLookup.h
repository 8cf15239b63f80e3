// SingletonLookup.h: the one lookup the SDK's singleton bases share: cached, found, or created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace QueltaSDK::Singleton {

class SingletonLookup {
public:
    // The cached live copy, else the first live one among the loaded objects, else a new unnamed
    // object with one (flagged before the component is added, whose wake runs inside the add).
    template <class T>
    static T& Instance(platform::Ref<T>& cached, platform::HideFlags flags = platform::HideFlags::None)
    {
        if (!cached.alive())
            cached = platform::Component::findObjectOfType<T>();
        if (!cached.alive()) {
            auto object = platform::GameObject::create({}, flags);
            cached = object->template addComponent<T>();
        }
        return *cached;
    }
};

} // namespace QueltaSDK::Singleton
