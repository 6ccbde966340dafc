// The sound cues of a Snakes and Ladders match in one place: effect clips by resource path and
// the button tap. Each does nothing while sound effects are off; nobody waits for them.
#pragma once

#include <string>

#include "audio/SoundPaths.h"

namespace snakes {

class SnakesSounds {
public:
    // Made once: a walk plays one on every square, and paths this long would otherwise be built
    // on the heap at each call.
    static inline const std::string ROLL_DICE{audio::SoundPaths::ROLL_DICE};
    static inline const std::string MOVE_TOKEN{audio::SoundPaths::MOVE_TOKEN};
    static inline const std::string TOKEN_FINISHED{audio::SoundPaths::TOKEN_FINISHED};
    static inline const std::string FULL_FINISHED{audio::SoundPaths::FULL_FINISHED};
    static inline const std::string SNAKE_HEAD{audio::SoundPaths::SNAKE_KILL_YOU_HEAD};
    static inline const std::string SNAKE_TAIL{audio::SoundPaths::SNAKE_KILL_YOU_TELL};
    static inline const std::string LADDERS_UP{audio::SoundPaths::LADDERS_UP};

    // Plays the clip at a resource path once, on past the end of the screen.
    static void PlayClip(const std::string& path);
    // BOTTON_TAP_SOUND of the effect player.
    static void PlayButtonTap();
};

}  // namespace snakes
