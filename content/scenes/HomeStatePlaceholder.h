// HomeStatePlaceholder.h: stands in for the home screen's state until the music player is built: keeps the
// home root shown and holds the song list the music player will take over.
#pragma once

#include "Game/Scripts/SongData.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/graph/StateBehaviour.h"
#include "platform/graph/StateGraph.h"

#include <vector>

namespace platform {
class GameObject;
}

namespace content {

class HomeStatePlaceholder final : public platform::ComponentOf<HomeStatePlaceholder, platform::StateBehaviour> {
public:
    platform::Ref<platform::GameObject> root;
    std::vector<SongData> songDatas; // Index = song id.
    // The tabs' links: practice, song list, skins; and the round.
    std::vector<platform::StateLink> links;

protected:
    void onStateAwake() override;
};

} // namespace content
