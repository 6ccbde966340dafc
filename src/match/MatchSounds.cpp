/*
 * Sends the button tap and the cheer to the shared effect player, by its own sound names.
 */
#include "match/MatchSounds.h"

#include "audio/SoundManager.h"

namespace match {

void MatchSounds::PlayButtonTap() { audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND); }

void MatchSounds::PlayCheer() { audio::SoundManager::Get().PlayAudio(audio::SoundManager::CHEERUP_SOUND); }

}  // namespace match
