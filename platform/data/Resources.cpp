// Resources.cpp: the type-erased lookup behind Resources' templates.
#include "platform/data/Resources.h"

#include "platform/data/Files.h"

#include <set>

namespace platform {

// Finds resources by type and path, asking providers in registration order and caching the first
// non-null answer. The templates in the header derive the type key from the same T when
// registering and loading, which makes their cast back from void correct. A provider must not
// register another for its own type while being asked, since that changes the vector being walked.
std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string const& path)
{
    auto key = std::make_pair(type, path);
    if (auto cached = m_cache.find(key); cached != m_cache.end())
        return cached->second;
    auto providers = m_providers.find(type);
    if (providers == m_providers.end())
        return nullptr;
    for (auto const& provider : providers->second) {
        if (auto resource = provider.load(path)) {
            m_cache.emplace(std::move(key), resource);
            return resource;
        }
    }
    return nullptr;
}

std::vector<std::string> Resources::listErased(std::type_index type, std::string const& folder) const
{
    std::vector<std::string> out;
    auto providers = m_providers.find(type);
    if (providers == m_providers.end())
        return out;
    std::set<std::string> seen;
    for (auto const& provider : providers->second) {
        // Listing is optional, and calling an empty std::function would throw.
        if (!provider.list)
            continue;
        // The first occurrence keeps its place: lists a, b and b, c give a, b, c.
        for (auto& path : provider.list(folder))
            if (seen.insert(path).second)
                out.push_back(std::move(path));
    }
    return out;
}

std::string Resources::contentFile(std::string_view path, std::string_view extension) const
{
    if (m_contentFolder.empty())
        return {};
    std::string file = Files::join(m_contentFolder, path);
    file += extension;
    if (!Files::exists(file) || Files::isDirectory(file))
        return {};
    return file;
}

void Resources::clear()
{
    // The content folder setting survives, and resources already handed out live on through their
    // shared pointers.
    m_providers.clear();
    m_cache.clear();
}

} // namespace platform
