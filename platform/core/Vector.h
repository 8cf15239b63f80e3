// Vector.h: the engine's value types in one include (vectors, rotations, colours).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
