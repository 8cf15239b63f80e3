// JsonValue.h: the engine's JSON value, nlohmann::basic_json over an insertion-ordered object.
#pragma once

#include "platform/data/OrderedObject.h"

#include <nlohmann/json.hpp>

namespace platform {

// Objects keep their keys in the order they were read or inserted, as nlohmann::ordered_json
// does, and find a key in constant time where ordered_json scans them (so that reading an object
// of n keys cost n^2/2 comparisons). Use it wherever key order matters; Json::Value is this type.
using JsonValue = nlohmann::basic_json<OrderedObject>;

} // namespace platform
