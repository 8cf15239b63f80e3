// SceneRegistry.h: the scenes the program can load, as builders by name and by build index.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SceneRegistry {
public:
    // Creates the scene's objects (GameObject::create, addComponent, ...).
    using Builder = std::function<void()>;

    // Appends a scene; its build index is the number of scenes added before it. Adding a name
    // again replaces that scene's builder and keeps its index.
    int add(std::string name, Builder builder);
    bool contains(std::string const& name) const;
    std::optional<int> indexOf(std::string const& name) const;
    std::size_t count() const { return m_scenes.size(); }
    // Empty when the index is out of range.
    std::string nameAt(int index) const;
    Builder const* builder(std::string const& name) const;

private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    std::vector<Scene> m_scenes;
};

} // namespace platform
