#include "platform/motion/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/TriggerWorld.h"

namespace platform {

std::string const& Collider::tag() const
{
    return gameObject().tag();
}

void Collider::onWake()
{
    TriggerWorld::current().add(*this);
}

void Collider::onDisabled()
{
    // Its contacts end at the next fixed step; none of their exits may reach it once it is back.
    ++m_presence;
}

} // namespace platform

namespace platform {

void Collider::onDestroying()
{
    // The last moment its contacts can name it: the colliders it touched hear the exit now. Only
    // for a destruction flushed at the end of a frame; a scene unload or the teardown takes
    // everything down and tells no one.
    Engine* current = Engine::current();
    if (current && current->isPlaying() && current->inFrame())
        TriggerWorld::current().release(*this);
}

} // namespace platform
