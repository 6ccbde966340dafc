#include "snakes/SnakesSounds.h"

#include "classic/MatchSounds.h"

namespace snakes {

// The match screens share one effect channel and its sound switch.
void SnakesSounds::PlayClip(const std::string& path) { classic::MatchSounds::PlayClip(path); }

void SnakesSounds::PlayButtonTap() { classic::MatchSounds::PlayButtonTap(); }

}  // namespace snakes
