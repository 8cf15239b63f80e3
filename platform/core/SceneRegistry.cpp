/*
 * Keeps the scenes in a vector whose positions are the build indices; entries are only appended or
 * given a new builder, so an index stays valid once handed out. Names are compared exactly, by
 * linear search.
 */
#include "platform/core/SceneRegistry.h"

namespace platform {

int SceneRegistry::add(std::string name, Builder builder)
{
    if (auto index = indexOf(name)) {
        m_scenes[*index].builder = std::move(builder);
        return *index;
    }
    m_scenes.push_back({ std::move(name), std::move(builder) });
    return static_cast<int>(m_scenes.size() - 1);
}

bool SceneRegistry::contains(std::string const& name) const
{
    return indexOf(name).has_value();
}

std::optional<int> SceneRegistry::indexOf(std::string const& name) const
{
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        if (m_scenes[i].name == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string SceneRegistry::nameAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_scenes.size())
        return {};
    return m_scenes[static_cast<std::size_t>(index)].name;
}

SceneRegistry::Builder const* SceneRegistry::builder(std::string const& name) const
{
    auto index = indexOf(name);
    // Null for an unknown name. The pointer leads into m_scenes, so use it before add() appends
    // another scene.
    return index ? &m_scenes[static_cast<std::size_t>(*index)].builder : nullptr;
}

} // namespace platform
