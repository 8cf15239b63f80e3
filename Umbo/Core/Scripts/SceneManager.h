// SceneManager.h: loads a scene in place of the loaded ones, running a callback first.
#pragma once

#include <functional>
#include <string>

namespace Umbo::SceneManagement {

// Unknown names and indices fail as the engine's scene loading does (logged, nothing changes).
class SceneManager final {
public:
    static void LoadScene(std::string const& sceneName, std::function<void()> const& onStart = {});
    static void LoadScene(int sceneIndex, std::function<void()> const& onStart = {});
};

} // namespace Umbo::SceneManagement
