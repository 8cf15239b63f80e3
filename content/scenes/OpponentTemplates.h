// OpponentTemplates.h: the 36 opponent characters as templates "Prefabs/" + name, built on first load.
#pragma once

#include <string>

namespace platform {
class Resources;
}

namespace content {

class OpponentTemplates {
public:
    // Each template is a character whose child 0 carries the animator ("direct" 0 to 5, 5 the
    // special pose) and shows the opponent's icon.
    static void registerProviders(platform::Resources& resources);
    static std::string path(int charId);
};

} // namespace content
