// Signal.h: a typed list of listeners called synchronously, in the order they were added.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/ObjectTable.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

namespace platform {

// Common base so the hub can own signals of any shape.
class SignalBase {
public:
    virtual ~SignalBase() = default;
};

// Listeners are identified by (target object, method) or by free function, so removing takes away
// one equal listener, the one added last. Adding the same listener twice makes it run twice.
// A listener whose target is an engine object (a component) is held weakly: once the object is
// destroyed the listener is skipped and dropped, never called on a dead object.
template <class... Args> class Signal : public SignalBase {
public:
    using Function = void (*)(Args...);

    void addListener(Function function)
    {
        Entry entry;
        entry.call = [function](Args... args) { function(args...); };
        entry.function = function;
        m_entries.push_back(std::move(entry));
    }
    void removeListener(Function function)
    {
        removeLast([function](Entry const& entry) { return entry.function == function && !entry.target; });
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void addListener(T& target, M method)
    {
        Entry entry;
        entry.call = [&target, method](Args... args) { (target.*method)(args...); };
        entry.target = &target;
        entry.methodType = &typeid(M);
        entry.method = methodKey(method);
        if constexpr (std::derived_from<T, Object>)
            entry.liveness = static_cast<Object const&>(target).objectId();
        m_entries.push_back(std::move(entry));
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void removeListener(T& target, M method)
    {
        auto key = methodKey(method);
        removeLast([&](Entry const& entry) {
            return entry.target == &target && entry.methodType && *entry.methodType == typeid(M)
                && entry.method == key;
        });
    }

    // Calls the listeners present when the dispatch starts; listeners added or removed by a
    // listener take effect from the next dispatch.
    void dispatch(Args... args)
    {
        pruneDead();
        auto snapshot = m_entries;
        for (auto& entry : snapshot) {
            if (entry.liveness.isSet() && !ObjectTable::resolve(entry.liveness))
                continue;
            entry.call(args...);
        }
    }

    std::size_t listenerCount()
    {
        pruneDead();
        return m_entries.size();
    }
    void removeAllListeners() { m_entries.clear(); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        std::function<void(Args...)> call;
        Function function { nullptr };
        void const* target { nullptr };
        std::type_info const* methodType { nullptr };
        MethodKey method {};
        ObjectId liveness;
    };

    template <class M> static MethodKey methodKey(M method)
    {
        static_assert(sizeof(M) <= sizeof(MethodKey), "method pointer larger than expected");
        MethodKey key {};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    // A dead target's address may be reused by a new object, so dead entries go before any comparison.
    void pruneDead()
    {
        std::erase_if(m_entries, [](Entry const& entry) {
            return entry.liveness.isSet() && !ObjectTable::resolve(entry.liveness);
        });
    }

    template <class Match> void removeLast(Match match)
    {
        pruneDead();
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (match(*it)) {
                m_entries.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<Entry> m_entries;
};

} // namespace platform
