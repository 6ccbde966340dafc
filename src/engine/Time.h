// Frame time, game time and wall-clock seconds of the running engine.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();        // seconds of game time in this frame
    static double GameTime();        // seconds of game time since the engine started
    static double RealTime();        // wall-clock seconds since the engine started (virtual in tests)
    static int64_t WallClockSeconds();  // seconds since the Unix epoch (virtual in tests)
    static uint64_t FrameCount();
};

}  // namespace engine
