// Translates SDL events for the engine: mouse and touch become pointer presses, moves and
// releases in UI units (a tap is a press and release on the same tap area, a drag scrolls);
// Escape (and a phone's back key) is the back key, Space the space key, typed text goes to the
// focused input; focus and minimise reach the engine's focus and pause hooks.
#pragma once

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace platform {

class Letterbox;

class SdlInput {
public:
    enum class Outcome { None, Quit, Redraw };
    // windowToPixels: drawable pixels per window point (2 on a high-DPI screen).
    static Outcome Handle(const SDL_Event& event, engine::Engine& engine, const Letterbox& box,
                          engine::Vec2 windowToPixels);
};

}  // namespace platform
