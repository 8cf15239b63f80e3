// QSDK_PersistentHumbleSingleton.h: a persistent SDK singleton where the newest copy wins.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace QueltaSDK::Singleton {

template <class T>
class QSDK_PersistentHumbleSingleton : public platform::Component {
public:
    // Game time at which this copy woke.
    float InitializationTime { 0 };

    // A created object is hidden from the scene and never saved.
    static T& Instance()
    {
        if (!_instance.alive())
            _instance = platform::Component::findObjectOfType<T>();
        if (!_instance.alive()) {
            auto object = platform::GameObject::create({}, platform::HideFlags::HideAndDontSave);
            _instance = object->template addComponent<T>();
        }
        return *_instance;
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
