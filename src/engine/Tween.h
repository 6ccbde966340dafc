// Tween settings shared by nodes: what a tween animates, how it eases and whether it repeats.
// A node runs at most one tween of each kind; starting a new one replaces the running one.
#pragma once

#include <functional>

#include "engine/Math.h"

namespace engine {

enum class TweenKind { Position, Scale, Alpha, Color, Count };
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };
enum class Loop { Once, PingPong };

float ApplyEase(Ease ease, float t);

// One tween. Values are stored as four floats so one type serves every kind; whether it runs
// is kept by its node, one bit a kind.
struct TweenState {
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    float fDuration = 0.0f;  // seconds of game time for one leg
    float fElapsed = 0.0f;   // seconds into the current leg
    bool isReturning = false;  // ping-pong: the leg from `to` back to `from`
    Ease ease = Ease::Linear;
    Loop loop = Loop::Once;
    std::function<void()> _OnDone;  // once-tweens only; runs after the final value is set
};

}  // namespace engine
