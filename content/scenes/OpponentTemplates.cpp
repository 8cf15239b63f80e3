/*
 * Lets the resource system make opponent characters on demand: the provider turns a requested path
 * back into a character id and builds a tinted body with that opponent's icon. Both directions go
 * through path, so the naming rule lives in one place.
 */
#include "content/scenes/OpponentTemplates.h"

#include "Umbo/Audio/Scripts/AudioList.h"
#include "content/pack/PackResources.h"
#include "content/scenes/CharacterRig.h"
#include "content/scenes/SceneKit.h"
#include "platform/data/Resources.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/Template.h"
#include "platform/ui/UiRect.h"

namespace content {

void OpponentTemplates::registerProviders(platform::Resources& resources)
{
    resources.registerProvider<platform::Template>(
        [](std::string const& path) -> std::shared_ptr<platform::Template> {
            for (int charId = 0; charId < Umbo::opponentCount; ++charId) {
                if (path != OpponentTemplates::path(charId))
                    continue;
                std::string const name(Umbo::opponentNames[static_cast<std::size_t>(charId)]);
                // name is captured by reference, so the callback has to run before build returns.
                return platform::Template::build(name, [&name, charId](platform::GameObject& root) {
                    root.addComponent<platform::UiRect>().setSize({ CharacterRig::side, CharacterRig::side });
                    CharacterRig::addBody(root, SceneKit::sprite(PackResources::iconPath(name)),
                        CharacterRig::tint(charId, Umbo::opponentCount), CharacterRig::controller());
                });
            }
            // A path that matches no opponent yields null.
            return nullptr;
        });
}

std::string OpponentTemplates::path(int charId)
{
    // The range check comes first because charId indexes the name table unchecked below.
    if (charId < 0 || charId >= Umbo::opponentCount)
        return {};
    return "Prefabs/" + std::string(Umbo::opponentNames[static_cast<std::size_t>(charId)]);
}

} // namespace content
