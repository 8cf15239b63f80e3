// QSDK_PersistentSingleton.h: the SDK's long-lived component: the first copy wins and survives scene loads.
#pragma once

#include "1QueltaSDK/Scripts/Singleton/SingletonLookup.h"

namespace QueltaSDK::Singleton {

template <class T> class QSDK_PersistentSingleton : public platform::Component {
public:
    static T& Instance() { return SingletonLookup::Instance(_instance); }

protected:
    // A later copy destroys its own object. NOTE: a copy that Instance() cached before its own
    // wake finds itself cached and is not marked to survive.
    void onWake() override
    {
        if (!_instance.alive()) {
            _instance = static_cast<T&>(*this);
            platform::Component::dontDestroyOnLoad(gameObject());
        } else if (_instance.get() != static_cast<T*>(this)) {
            platform::Component::destroy(gameObject());
        }
    }

    static inline platform::Ref<T> _instance;
};

} // namespace QueltaSDK::Singleton
