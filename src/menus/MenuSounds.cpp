/*
 * Gives the menus one place for the tap sound and the music, passing both on to the audio
 * managers.
 */
#include "menus/MenuSounds.h"

#include "audio/Loop_BG_Sound_Manager.h"
#include "audio/SoundManager.h"

namespace menus {

void MenuSounds::PlayButtonTap() { audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND); }

engine::Node* MenuSounds::FindMusicPlayer() { return audio::Loop_BG_Sound_Manager::Find(); }

void MenuSounds::PlayMusic(engine::Node* player) {
    // The cast yields null for a null player and for a node of another type, so both are skipped.
    if (auto* music = dynamic_cast<audio::Loop_BG_Sound_Manager*>(player)) music->PlayAudio();
}

void MenuSounds::StopMusic(engine::Node* player) {
    if (auto* music = dynamic_cast<audio::Loop_BG_Sound_Manager*>(player)) music->StopAudio();
}

}  // namespace menus
