// The match's sound cues in one place: game effects by resource path through
// Util::PlaySoundClipFromResource, the tap and the cheer through the effect player
// (audio::SoundManager). The effects switch gates them inside those players (the pause
// panel's music switch goes through audio::SoundSwitches); nobody waits for a sound.
#pragma once

#include <string>

#include "audio/SoundPaths.h"

namespace match {

class MatchSounds {
public:
    // Made once: the walk plays one on every step, and a path this long would otherwise be
    // built on the heap at each call.
    static inline const std::string ROLL_DICE{audio::SoundPaths::ROLL_DICE};
    static inline const std::string MOVE_TOKEN{audio::SoundPaths::MOVE_TOKEN};
    static inline const std::string REACH_TO_SAFE_TILE{audio::SoundPaths::REACH_TO_SAFE_TILE};
    static inline const std::string TOKEN_FINISHED{audio::SoundPaths::TOKEN_FINISHED};
    static inline const std::string GO_TO_HOME{audio::SoundPaths::GO_TO_HOME};
    static inline const std::string FULL_FINISHED{audio::SoundPaths::FULL_FINISHED};

    static void PlayClip(const std::string& path);
    static void PlayButtonTap();
    static void PlayCheer();
};

}  // namespace match
