// The sound cues of a Snakes and Ladders match in one place: effect clips by resource path and
// the button tap. Each does nothing while sound effects are off; nobody waits for them.
#pragma once

#include <string>

namespace snakes {

class SnakesSounds {
public:
    static constexpr const char* ROLL_DICE = "Sounds/Audio/Roll_Dice";
    static constexpr const char* MOVE_TOKEN = "Sounds/Audio/Move_Token";
    static constexpr const char* TOKEN_FINISHED = "Sounds/Audio/Token_Finished";
    static constexpr const char* FULL_FINISHED = "Sounds/Audio/Full_Finished";
    static constexpr const char* SNAKE_HEAD = "Sounds/Audio/Snake_Kill_You_Head";
    static constexpr const char* SNAKE_TAIL = "Sounds/Audio/Snake_Kill_You_Tell";
    static constexpr const char* LADDERS_UP = "Sounds/Audio/Ladders-Up";

    // Plays the clip at a resource path once, on past the end of the screen.
    static void PlayClip(const std::string& path);
    // BOTTON_TAP_SOUND of the effect player.
    static void PlayButtonTap();
};

}  // namespace snakes
