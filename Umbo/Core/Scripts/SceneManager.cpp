/*
 * Runs the callback, if one is set, to its end before asking the engine for the scene; if it
 * throws, no load is requested.
 */
#include "Umbo/Core/Scripts/SceneManager.h"

#include "platform/core/Scenes.h"

namespace Umbo::SceneManagement {

void SceneManager::LoadScene(std::string const& sceneName, std::function<void()> const& onStart)
{
    if (onStart)
        onStart();
    platform::Scenes::load(sceneName);
}

void SceneManager::LoadScene(int sceneIndex, std::function<void()> const& onStart)
{
    if (onStart)
        onStart();
    platform::Scenes::load(sceneIndex);
}

} // namespace Umbo::SceneManagement
