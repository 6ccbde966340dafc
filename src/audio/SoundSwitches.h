// The sound-effects and music switches as the main menu, the variant main menu and the pause
// screen show them: flip the persisted setting, play the tap, start or stop the music, and the
// button sprite for the new state. Engine, core and storage only.
#pragma once

#include <string>

namespace engine { class Sprite; }

namespace audio {

class SoundSwitches {
public:
    SoundSwitches() = delete;

    static constexpr const char* SOUND_ON_SPRITE = "SoundOnButton";
    static constexpr const char* SOUND_OFF_SPRITE = "SoundOffButton";
    static constexpr const char* MUSIC_ON_SPRITE = "MusicOnButton";
    static constexpr const char* MUSIC_OFF_SPRITE = "MusicOffButton";

    // The sprites for the current settings.
    static std::string SoundSpriteName();
    static std::string MusicSpriteName();

    // Effects switch: flip, then the tap (heard only when effects just came on); sets the
    // button's sprite (when given) and returns it.
    static std::string OnSoundSwitchTap(engine::Sprite* soundButton = nullptr);
    // Music switch: the tap first, then flip; the next track starts when music comes on and the
    // music stops when it goes off (skipped without a music player).
    static std::string OnMusicSwitchTap(engine::Sprite* musicButton = nullptr);
    // A screen with the switches is shown: both sprites from the settings, and the next track
    // when music is on.
    static void OnSwitchScreenShown(engine::Sprite* soundButton, engine::Sprite* musicButton);
};

}  // namespace audio
