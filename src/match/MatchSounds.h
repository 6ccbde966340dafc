// The match's sound cues in one place: game effects by clip handle through
// Util::PlaySoundClipFromResource, the tap and the cheer through the effect player
// (audio::SoundManager). The effects switch gates them inside those players (the pause
// panel's music switch goes through audio::SoundSwitches); nobody waits for a sound.
#pragma once

#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundPaths.h"
#include "engine/Resources.h"

namespace match {

class MatchSounds {
public:
    // Named once: the walk plays one on every step, and each finds its clip at its first play.
    static inline const engine::ClipHandle ROLL_DICE{audio::SoundPaths::ROLL_DICE};
    static inline const engine::ClipHandle MOVE_TOKEN{audio::SoundPaths::MOVE_TOKEN};
    static inline const engine::ClipHandle REACH_TO_SAFE_TILE{audio::SoundPaths::REACH_TO_SAFE_TILE};
    static inline const engine::ClipHandle TOKEN_FINISHED{audio::SoundPaths::TOKEN_FINISHED};
    static inline const engine::ClipHandle GO_TO_HOME{audio::SoundPaths::GO_TO_HOME};
    static inline const engine::ClipHandle FULL_FINISHED{audio::SoundPaths::FULL_FINISHED};

    static void PlayClip(const engine::ClipHandle& clip) { Util::PlaySoundClipFromResource(clip); }
    static void PlayButtonTap();
    static void PlayCheer();
};

}  // namespace match
