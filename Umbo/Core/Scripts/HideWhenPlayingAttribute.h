// HideWhenPlayingAttribute.h: marks a serialized field that the scene editor hides while the game
// runs; nothing at run time.
#pragma once

struct HideWhenPlayingAttribute final { };
