// Keys and text as scripts read them during a frame. Taps go to tap areas directly; keys are
// polled (true during the frame after the key went down). Tab, the arrows and Return that
// move or press the key focus of a shown key-navigable panel's buttons never reach scripts.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class Key { Back, Space, Return, Backspace, Left, Right, Up, Down, Tab, P, Digit1, Digit2, Digit3, Digit4 };

class Input {
public:
    static bool GetKeyDown(Key key) { return (s_iKeysThisFrame & (1u << static_cast<unsigned>(key))) != 0; }
    static bool IsBackPressed() { return GetKeyDown(Key::Back); }
    static bool IsSpacePressed() { return GetKeyDown(Key::Space); }
    // Whether any key went down this frame (most frames none did: per-frame checks start here).
    static bool IsAnyKeyDown() { return s_iKeysThisFrame != 0; }
    // Text typed this frame (UTF-8) while no text input has the focus; empty otherwise.
    static const std::string& TypedText();

private:
    friend class Engine;
    // The keys that went down in the frame the current engine is running; none between frames.
    static inline uint32_t s_iKeysThisFrame = 0;
};

}  // namespace engine
