// A bare engine with helpers to step game time, for the engine's own tests (no platform).
#pragma once

#include "engine/Engine.h"

namespace enginetest {

class EngineFixture {
public:
    engine::Engine engine;
    // Steps in frames of dt until `seconds` of game time have passed.
    void Advance(double seconds, float dt = 0.01f) {
        const double end = engine.GameTime() + seconds;
        while (engine.GameTime() < end - 1e-9) engine.Tick(static_cast<float>(std::min<double>(dt, end - engine.GameTime())));
    }
    engine::Node& Scene() { return engine.SceneRoot(); }
};

}  // namespace enginetest
