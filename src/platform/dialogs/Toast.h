// A short message at the bottom of the screen ("Copied to the clipboard"): fades in, stays two
// seconds on game time, fades out and goes. A new toast replaces the one showing. Engine only.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace platform {

class Toast {
public:
    static constexpr int PANEL_DEPTH = 10001;  // above alerts too
    static constexpr const char* NODE_NAME = "Toast";
    static constexpr float SHOW_SECONDS = 2.0f;

    static void Show(engine::Engine& engine, const std::string& text);
};

}  // namespace platform
