// AudioCategory.h: the two kinds of sound the registry keeps a source for.
#pragma once

namespace Umbo {

enum class AudioCategory { SoundEffect = 0, BackgroundMusic = 1 };

} // namespace Umbo
