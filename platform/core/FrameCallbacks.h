// FrameCallbacks.h: the components whose fixed-step, per-frame and late callbacks the frame loop calls.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Component;

// A started component joins all three lists. Component's own (empty) callbacks clear their bit
// when called, and the list drops the component right away: a component that overrides none of
// them costs nothing per frame after its first.
class FrameCallbacks {
public:
    enum class Kind : std::uint8_t { FixedStep = 0, Frame = 1, Late = 2 };

    void add(Component& component);
    void remove(Component& component);
    // Calls the kind's callback of each listed component that is active and enabled, in the order
    // they started; components started during the pass wait for the next one.
    void run(Kind kind, float deltaSeconds);
    std::size_t size(Kind kind) const
    {
        return m_lists[static_cast<int>(kind)].size() - m_holes[static_cast<int>(kind)];
    }

private:
    void compact(int kind);

    std::vector<Component*> m_lists[3];
    std::size_t m_holes[3] { 0, 0, 0 };
};

} // namespace platform
