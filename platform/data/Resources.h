// Resources.h: resources by path and by type, from providers that code registers, cached.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// A registry of resource providers per type. This room knows no concrete resource type: media
// and content register providers (for clips, sprites, charts, settings assets) at start-up.
//
// load<T>(path) asks T's providers in registration order and keeps the first non-null answer, so
// loading the same path twice returns the identical object. A provider may consult the content
// folder first (contentFile()) so that files dropped there override built-in resources.
class Resources {
public:
    template <class T> using Loader = std::function<std::shared_ptr<T>(std::string const& path)>;
    // The paths of every resource of the type under a folder, in the provider's own order.
    using Lister = std::function<std::vector<std::string>(std::string const& folder)>;

    template <class T> void registerProvider(Loader<T> load, Lister list = {})
    {
        Provider provider;
        provider.load = [load = std::move(load)](
                            std::string const& path) -> std::shared_ptr<void> { return load(path); };
        provider.list = std::move(list);
        m_providers[std::type_index(typeid(T))].push_back(std::move(provider));
    }

    // The resource at the path, or nullptr when no provider has it. Found resources are cached
    // until clearCache(); misses are not, so a provider registered later is still asked.
    template <class T> std::shared_ptr<T> load(std::string_view path)
    {
        return std::static_pointer_cast<T>(loadErased(std::type_index(typeid(T)), std::string(path)));
    }

    // Every resource of the type directly or indirectly under the folder: providers in
    // registration order, each provider's paths in its own order, a path listed twice once.
    template <class T> std::vector<std::shared_ptr<T>> loadAll(std::string_view folder)
    {
        std::vector<std::shared_ptr<T>> out;
        for (auto const& path : listPaths<T>(folder))
            if (auto resource = load<T>(path))
                out.push_back(std::move(resource));
        return out;
    }

    template <class T> std::vector<std::string> listPaths(std::string_view folder) const
    {
        return listErased(std::type_index(typeid(T)), std::string(folder));
    }

    template <class T> bool hasProvider() const { return m_providers.contains(std::type_index(typeid(T))); }

    // The folder of content files that override built-in resources; empty when none is set.
    void setContentFolder(std::string folder) { m_contentFolder = std::move(folder); }
    std::string const& contentFolder() const { return m_contentFolder; }

    // The content folder's file for a resource path plus extension (".wav", ".json"), when the
    // folder is set and the file exists; empty otherwise.
    std::string contentFile(std::string_view path, std::string_view extension) const;

    void clearCache() { m_cache.clear(); }
    // Drops providers and cache: a fresh registry.
    void clear();

private:
    struct Provider {
        std::function<std::shared_ptr<void>(std::string const&)> load;
        Lister list;
    };

    std::shared_ptr<void> loadErased(std::type_index type, std::string const& path);
    std::vector<std::string> listErased(std::type_index type, std::string const& folder) const;

    std::map<std::type_index, std::vector<Provider>> m_providers;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_cache;
    std::string m_contentFolder;
};

} // namespace platform
