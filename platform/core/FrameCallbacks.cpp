/*
 * Keeps one list of component pointers per callback kind and calls the entries in the order they
 * joined. Each component stores its own index in each list, so it can leave without a search.
 * Leaving only nulls the entry, which keeps the other indices steady while a pass walks the list;
 * the gaps are squeezed out after a pass.
 */
#include "platform/core/FrameCallbacks.h"
#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"

namespace platform {

void FrameCallbacks::add(Component& component)
{
    for (int kind = 0; kind < 3; ++kind) {
        // A slot of 0 or more means the component is already listed, so adding it twice changes
        // nothing.
        if (!(component.m_frameHooks & (1u << kind)) || component.m_hookSlots[kind] >= 0)
            continue;
        component.m_hookSlots[kind] = static_cast<std::int32_t>(m_lists[kind].size());
        m_lists[kind].push_back(&component);
    }
}

void FrameCallbacks::remove(Component& component)
{
    for (int kind = 0; kind < 3; ++kind) {
        auto slot = component.m_hookSlots[kind];
        if (slot < 0)
            continue;
        m_lists[kind][static_cast<std::size_t>(slot)] = nullptr;
        component.m_hookSlots[kind] = -1;
        ++m_holes[kind];
    }
}

void FrameCallbacks::run(Kind which, float deltaSeconds)
{
    int kind = static_cast<int>(which);
    auto bit = static_cast<std::uint8_t>(1u << kind);
    auto& list = m_lists[kind];
    // Callbacks may append to the list, so the end is fixed here and entries are read by index,
    // which survives a reallocation.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->m_live)
            continue;
        switch (which) {
        case Kind::FixedStep:
            CallbackGuard::run(*component, "onFixedStep", [&] { component->onFixedStep(deltaSeconds); });
            break;
        case Kind::Frame:
            CallbackGuard::run(*component, "onFrame", [&] { component->onFrame(deltaSeconds); });
            break;
        case Kind::Late:
            CallbackGuard::run(*component, "onLateFrame", [&] { component->onLateFrame(deltaSeconds); });
            break;
        }
        // Component's own empty callback cleared the bit: it will never do anything here.
        if (!(component->m_frameHooks & bit) && list[i] == component) {
            // A remove() during the callback has already nulled and counted this entry; the
            // pointer check above avoids counting it twice.
            list[i] = nullptr;
            component->m_hookSlots[kind] = -1;
            ++m_holes[kind];
        }
    }
    // With 8 entries, 2 holes trigger compaction (2 * 4 >= 8) and 1 does not.
    if (m_holes[kind] > 0 && m_holes[kind] * 4 >= list.size())
        compact(kind);
}

void FrameCallbacks::compact(int kind)
{
    auto& list = m_lists[kind];
    std::size_t kept = 0;
    for (auto* component : list) {
        if (!component)
            continue;
        component->m_hookSlots[kind] = static_cast<std::int32_t>(kept);
        list[kept++] = component;
    }
    list.resize(kept);
    m_holes[kind] = 0;
}

} // namespace platform
