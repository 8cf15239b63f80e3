// PoolTemplates.h: the templates of the toolkit's five object pools, as resources "Pool/<key>".
#pragma once

#include "Umbo/Pool/Scripts/PoolList.h"

#include <string>

namespace platform {
class Resources;
}

namespace content {

// Each template is built on first request, in the engine that asks, and then cached by the
// registry: a small tinted sprite (the two tally pieces carry a text label too).
class PoolTemplates {
public:
    static void registerProviders(platform::Resources& resources);
    static std::string path(Umbo::PoolList key);
};

} // namespace content
