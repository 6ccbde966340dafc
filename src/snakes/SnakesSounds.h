// The sound cues of a Snakes and Ladders match in one place: effect clips by resource path and
// the button tap. Each does nothing while sound effects are off; nobody waits for them.
#pragma once

#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundPaths.h"
#include "engine/Resources.h"

namespace snakes {

class SnakesSounds {
public:
    // Named once: a walk plays one on every square, and each finds its clip at its first play.
    static inline const engine::ClipHandle ROLL_DICE{audio::SoundPaths::ROLL_DICE};
    static inline const engine::ClipHandle MOVE_TOKEN{audio::SoundPaths::MOVE_TOKEN};
    static inline const engine::ClipHandle TOKEN_FINISHED{audio::SoundPaths::TOKEN_FINISHED};
    static inline const engine::ClipHandle FULL_FINISHED{audio::SoundPaths::FULL_FINISHED};
    static inline const engine::ClipHandle SNAKE_HEAD{audio::SoundPaths::SNAKE_KILL_YOU_HEAD};
    static inline const engine::ClipHandle SNAKE_TAIL{audio::SoundPaths::SNAKE_KILL_YOU_TELL};
    static inline const engine::ClipHandle LADDERS_UP{audio::SoundPaths::LADDERS_UP};

    // Plays the clip once, on past the end of the screen.
    static void PlayClip(const engine::ClipHandle& clip) { Util::PlaySoundClipFromResource(clip); }
    // BOTTON_TAP_SOUND of the effect player.
    static void PlayButtonTap();
};

}  // namespace snakes
