// ReadOnlyAttribute.h: marks a serialized field that the scene editor shows read-only; nothing at run
// time.
#pragma once

namespace Umbo {

struct ReadOnlyAttribute final { };

} // namespace Umbo
