// Keys and text as scripts read them during a frame. Taps go to tap areas directly; the back
// and space keys are polled (true during the frame after the key went down).
#pragma once

namespace engine {

enum class Key { Back, Space, Return, Backspace };

class Input {
public:
    static bool GetKeyDown(Key key);
    static bool IsBackPressed() { return GetKeyDown(Key::Back); }
    static bool IsSpacePressed() { return GetKeyDown(Key::Space); }
};

}  // namespace engine
