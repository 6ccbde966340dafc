// Resource paths of every clip the game plays: the nine game effects, the effect player's
// numbered list and the music tracks in rotation order. Plain data, so the audio floor needs no
// art module; a test checks each path against the clips the art module synthesizes.
#pragma once

#include <array>

namespace audio {

struct SoundPaths {
    // Game effects, played with Util::PlaySoundClipFromResource.
    static constexpr const char* ROLL_DICE = "Sounds/Audio/Roll_Dice";
    static constexpr const char* MOVE_TOKEN = "Sounds/Audio/Move_Token";
    static constexpr const char* REACH_TO_SAFE_TILE = "Sounds/Audio/Reach_To_Safe_Tile";
    static constexpr const char* TOKEN_FINISHED = "Sounds/Audio/Token_Finished";
    static constexpr const char* GO_TO_HOME = "Sounds/Audio/Go_To_Home";
    static constexpr const char* FULL_FINISHED = "Sounds/Audio/Full_Finished";
    static constexpr const char* SNAKE_KILL_YOU_HEAD = "Sounds/Audio/Snake_Kill_You_Head";
    static constexpr const char* SNAKE_KILL_YOU_TELL = "Sounds/Audio/Snake_Kill_You_Tell";
    static constexpr const char* LADDERS_UP = "Sounds/Audio/Ladders-Up";
    static constexpr std::array<const char*, 9> GameEffects{ROLL_DICE,      MOVE_TOKEN,          GO_TO_HOME,
                                                            REACH_TO_SAFE_TILE, TOKEN_FINISHED, FULL_FINISHED,
                                                            SNAKE_KILL_YOU_HEAD, SNAKE_KILL_YOU_TELL, LADDERS_UP};

    // The effect player's clips by SoundManager::PLAY_LIST value (0 tap ... 4 cheer). The
    // learning-content ids beyond these have no clips in this game.
    static constexpr std::array<const char*, 5> EffectList{"Sounds/Effects/Tap", "Sounds/Effects/Correct",
                                                           "Sounds/Effects/Incorrect", "Sounds/Effects/Winning",
                                                           "Sounds/Effects/Cheer"};

    // The background music, in rotation order.
    static constexpr std::array<const char*, 3> MusicTracks{"Sounds/Music/color_bg_1", "Sounds/Music/color_bg_2",
                                                            "Sounds/Music/color_bg_3"};
};

}  // namespace audio
