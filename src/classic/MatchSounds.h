// The match's sound cues in one place: effect clips by resource path and the numbered effects
// of the effect player. Each does nothing while sound effects are off; nobody waits for them.
#pragma once

#include <string>

namespace engine { class Node; }

namespace classic {

class MatchSounds {
public:
    static constexpr const char* ROLL_DICE = "Sounds/Audio/Roll_Dice";
    static constexpr const char* MOVE_TOKEN = "Sounds/Audio/Move_Token";
    static constexpr const char* REACH_TO_SAFE_TILE = "Sounds/Audio/Reach_To_Safe_Tile";
    static constexpr const char* TOKEN_FINISHED = "Sounds/Audio/Token_Finished";
    static constexpr const char* GO_TO_HOME = "Sounds/Audio/Go_To_Home";
    static constexpr const char* FULL_FINISHED = "Sounds/Audio/Full_Finished";

    static void PlayClip(const std::string& path);
    static void PlayButtonTap();
    static void PlayCheer();
    // Starts or stops the background music player found on the screen (may be absent).
    static void SetMusicPlaying(engine::Node* loopPlayer, bool isPlaying);
};

}  // namespace classic
