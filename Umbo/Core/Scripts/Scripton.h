// Scripton.h: a component that creates its own persistent object on first use.
#pragma once

#include "Umbo/Core/Scripts/String.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeInfo.h"

#include <string>
#include <string_view>

namespace Umbo {

// Derived classes pass themselves as T and declare their full name with PLATFORM_TYPE_NAME.
template <class T> class Scripton : public platform::Component {
public:
    static constexpr std::string_view pattern = "----------";

    // Created silently, on an object named "----------" + short name + "----------" that survives
    // scene loads; created afresh once that object is destroyed.
    static T& instance()
    {
        if (!_instance.alive()) {
            std::string const name = std::string(pattern) + std::string(platform::TypeInfo::shortName<T>())
                + std::string(pattern);
            auto object = platform::GameObject::create(name);
            T& component = object->template addComponent<T>();
            _instance = platform::Ref<T>(component);
            platform::Component::dontDestroyOnLoad(*object);
        }
        return *_instance;
    }

    // Creates the component when there is none and logs its creation in blue.
    static void Init()
    {
        if (_instance.alive())
            return;
        T& component = instance();
        platform::Log::info(
            String::color(component.gameObject().name() + " Initialized.", platform::Color::blue()));
    }

    static inline platform::Ref<T> _instance;
};

} // namespace Umbo
