// The match's sound cues in one place: effect clips by resource path and the numbered effects
// of the effect player. Each does nothing while sound effects are off; nobody waits for them.
#pragma once

#include <string>

#include "audio/SoundPaths.h"

namespace engine { class Node; }

namespace classic {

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
    // Starts or stops the background music player found on the screen (may be absent).
    static void SetMusicPlaying(engine::Node* loopPlayer, bool isPlaying);
};

}  // namespace classic
