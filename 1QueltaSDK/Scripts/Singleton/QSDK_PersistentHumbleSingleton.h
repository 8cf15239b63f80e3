// QSDK_PersistentHumbleSingleton.h: a persistent SDK singleton where the newest copy wins.
#pragma once

#include "1QueltaSDK/Scripts/Singleton/SingletonLookup.h"
#include "platform/core/Time.h"

namespace QueltaSDK::Singleton {

template <class T> class QSDK_PersistentHumbleSingleton : public platform::Component {
public:
    // Game time at which this copy woke.
    float InitializationTime { 0 };

    // A created object is hidden from the scene and never saved.
    static T& Instance()
    {
        return SingletonLookup::Instance(_instance, platform::HideFlags::HideAndDontSave);
    }

protected:
    // Older copies go at the end of the frame; until then Instance() may still return one.
    void onWake() override
    {
        InitializationTime = static_cast<float>(platform::Time::time());
        platform::Component::dontDestroyOnLoad(gameObject());
        for (T* other : platform::Component::findObjectsOfType<T>()) {
            auto* base = static_cast<QSDK_PersistentHumbleSingleton*>(other);
            if (base != this && base->InitializationTime < InitializationTime)
                platform::Component::destroy(base->gameObject());
        }
        if (!_instance.alive())
            _instance = static_cast<T&>(*this);
    }

    static inline platform::Ref<T> _instance;
};

} // namespace QueltaSDK::Singleton
