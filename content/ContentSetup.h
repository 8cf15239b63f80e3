// ContentSetup.h: hands the engine everything authored: resource providers, the content pack, the
// settings assets and the scenes.
#pragma once

#include <memory>

namespace platform {
class Engine;
}

namespace content {

class ContentPack;

class ContentSetup {
public:
    // The pack is read from the engine's content folder (drop-in songs), else generated.
    static std::shared_ptr<ContentPack const> configure(platform::Engine& engine);
};

} // namespace content
