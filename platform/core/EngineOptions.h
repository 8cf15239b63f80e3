// EngineOptions.h: what an engine is started with: folders, backend and frame rate.
#pragma once

#include "platform/core/Backend.h"

#include <memory>
#include <string>

namespace platform {

struct EngineOptions {
    std::string persistentDataPath; // Saves and preferences; created when missing.
    std::string dataPath; // The program's own data folder; the persistent folder when empty.
    std::string contentPath; // Content files overriding the generated pack; empty for none.
    std::unique_ptr<Backend> backend; // Required.
    int targetFrameRate { 60 };
};

} // namespace platform
