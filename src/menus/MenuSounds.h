// The menus' sound cues: the button tap (silent while effects are off) and the background
// music player found by its name "LoopBGSoundManager" (a missing player is skipped).
#pragma once

namespace engine { class Node; }

namespace menus {

class MenuSounds {
public:
    static constexpr const char* MUSIC_PLAYER_NAME = "LoopBGSoundManager";

    static void PlayButtonTap();
    // The music player of this run, or nullptr.
    static engine::Node* FindMusicPlayer();
    // The next track starts (the player does nothing while music is off).
    static void PlayMusic(engine::Node* player);
    static void StopMusic(engine::Node* player);
};

}  // namespace menus
