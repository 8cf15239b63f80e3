// Random.h: the engine's one shared random generator.
#pragma once

namespace platform {

// The current engine's generator, from anywhere on the main thread.
class Random {
public:
    static void seed(int seed);
    static int range(int lo, int hi);
    static float range(float lo, float hi);
    static float value();
};

} // namespace platform
