// EngineLocal.h: one object of a kind per engine, made on first use and kept by the engine hook that runs it.
#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <vector>

namespace platform {

// The hook holds the only owning pointer, so the object ends with its engine; a later engine
// gets a fresh one.
template <class T> class EngineLocal {
public:
    // The current engine's T; on first use it is made and work(T&) is added as a hook of kind hook.
    template <class Work> static T& ensure(Engine::Hook hook, Work work)
    {
        Engine& owner = engine();
        auto& all = entries();
        std::erase_if(all, [](Entry const& entry) { return entry.object.expired(); });
        for (auto const& entry : all) {
            if (entry.engine == &owner)
                return *entry.object.lock();
        }
        auto made = std::make_shared<T>();
        owner.addHook(hook, [made, work] { work(*made); });
        all.push_back({ &owner, made });
        return *made;
    }

private:
    struct Entry {
        Engine* engine { nullptr };
        std::weak_ptr<T> object;
    };

    static std::vector<Entry>& entries()
    {
        static std::vector<Entry> all;
        return all;
    }
};

} // namespace platform
