/*
 * Forwards each call to the current engine, which holds the registry and the active scene; a scene
 * has to be in registry() before a load can find it.
 */
#include "platform/core/Scenes.h"
#include "platform/core/Engine.h"

namespace platform {

void Scenes::load(std::string const& name)
{
    engine().loadScene(name);
}
void Scenes::load(int buildIndex)
{
    engine().loadScene(buildIndex);
}
AsyncOperation Scenes::loadAsync(std::string const& name)
{
    return engine().loadSceneAsync(name);
}
std::string Scenes::activeSceneName()
{
    return engine().activeSceneName();
}
int Scenes::activeSceneIndex()
{
    return engine().activeSceneIndex();
}
SceneRegistry& Scenes::registry()
{
    return engine().sceneRegistry();
}

} // namespace platform
