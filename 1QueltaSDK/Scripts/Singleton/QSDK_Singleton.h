// QSDK_Singleton.h: a scene singleton of the SDK: the copy that woke last wins; it ends with its scene.
#pragma once

#include "1QueltaSDK/Scripts/Singleton/SingletonLookup.h"

namespace QueltaSDK::Singleton {

template <class T> class QSDK_Singleton : public platform::Component {
public:
    // The cached live copy, else the first one in the loaded scenes, else a new object with one.
    static T& Instance() { return SingletonLookup::Instance(_instance); }

protected:
    void onWake() override { _instance = static_cast<T&>(*this); }

    // Tested with the engine's liveness test: a destroyed copy counts as empty.
    static inline platform::Ref<T> _instance;
};

} // namespace QueltaSDK::Singleton
