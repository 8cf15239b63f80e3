// PoolList.h: the keys of the object pools; a pool is found by the value's exact name.
#pragma once

#include <boost/describe.hpp>

namespace Umbo {

enum class PoolList { DriftOrb = 0, VaneShot = 1, VaneBurst = 2, TallyPanel = 3, TallyDigit = 4 };

BOOST_DESCRIBE_ENUM(PoolList, DriftOrb, VaneShot, VaneBurst, TallyPanel, TallyDigit)

} // namespace Umbo
