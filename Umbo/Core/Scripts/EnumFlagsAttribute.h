// EnumFlagsAttribute.h: marks an enum field that the scene editor shows as a set of flags; nothing at
// run time.
#pragma once

namespace Umbo {

struct EnumFlagsAttribute final { };

} // namespace Umbo
