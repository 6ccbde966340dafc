/*
 * Sends the button tap through the sound manager, not a clip handle.
 */
#include "snakes/SnakesSounds.h"

#include "audio/SoundManager.h"

namespace snakes {

void SnakesSounds::PlayButtonTap() { audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND); }

}  // namespace snakes
