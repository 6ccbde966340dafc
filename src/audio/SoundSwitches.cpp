/*
 * Ties the sound and music buttons to the stored settings. A tap flips a setting, and the sprite
 * name is then read back from the settings, so the button shows the stored state. For music, the
 * same setting then decides whether the player starts or stops.
 */
#include "audio/SoundSwitches.h"

#include "audio/Loop_BG_Sound_Manager.h"
#include "audio/SoundManager.h"
#include "engine/Sprite.h"
#include "storage/Settings.h"

namespace audio {

std::string SoundSwitches::SoundSpriteName() {
    return storage::Settings::get().isGameSoundFX() ? SOUND_ON_SPRITE : SOUND_OFF_SPRITE;
}

std::string SoundSwitches::MusicSpriteName() {
    return storage::Settings::get().isGameMusic() ? MUSIC_ON_SPRITE : MUSIC_OFF_SPRITE;
}

std::string SoundSwitches::OnSoundSwitchTap(engine::Sprite* soundButton) {
    storage::Settings& settings = storage::Settings::get();
    settings.SetisGameSoundFX(!settings.isGameSoundFX());
    SoundManager::Get().PlayAudio(SoundManager::BOTTON_TAP_SOUND);
    std::string sprite = SoundSpriteName();
    if (soundButton != nullptr) soundButton->SetSpriteName(sprite);
    return sprite;
}

std::string SoundSwitches::OnMusicSwitchTap(engine::Sprite* musicButton) {
    SoundManager::Get().PlayAudio(SoundManager::BOTTON_TAP_SOUND);
    storage::Settings& settings = storage::Settings::get();
    settings.SetisGameMusic(!settings.isGameMusic());
    std::string sprite = MusicSpriteName();
    if (musicButton != nullptr) musicButton->SetSpriteName(sprite);
    if (Loop_BG_Sound_Manager* music = Loop_BG_Sound_Manager::Find()) {
        // The flip has to come before this call, because the player's PlayAudio reads the setting
        // again and would stay silent on the old value.
        if (settings.isGameMusic()) music->PlayAudio();
        else music->StopAudio();
    }
    return sprite;
}

void SoundSwitches::OnSwitchScreenShown(engine::Sprite* soundButton, engine::Sprite* musicButton) {
    if (soundButton != nullptr) soundButton->SetSpriteName(SoundSpriteName());
    if (musicButton != nullptr) musicButton->SetSpriteName(MusicSpriteName());
    if (storage::Settings::get().isGameMusic()) {
        // Each showing moves the rotation on: with track 1 current, returning to the screen starts
        // track 2.
        if (Loop_BG_Sound_Manager* music = Loop_BG_Sound_Manager::Find()) music->PlayAudio();
    }
}

}  // namespace audio
