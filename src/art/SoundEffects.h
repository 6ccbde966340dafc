// Inside the art module: the generators of the game's effect clips and music tracks. Each fills
// a stereo mix of the given length; the catalogue (Sound.cpp) owns names and lengths.
#pragma once

#include "art/Synth.h"

namespace art::sfx {

void RollDice(synth::Mix& mix);
void MoveToken(synth::Mix& mix);
void ReachSafeTile(synth::Mix& mix);
void TokenFinished(synth::Mix& mix);
void GoToHome(synth::Mix& mix);
void FullFinished(synth::Mix& mix);
void SnakeHead(synth::Mix& mix);
void SnakeTail(synth::Mix& mix);
void LadderUp(synth::Mix& mix);
void Tap(synth::Mix& mix);
void Correct(synth::Mix& mix);
void Incorrect(synth::Mix& mix);
void Winning(synth::Mix& mix);
void Cheer(synth::Mix& mix);

}  // namespace art::sfx

namespace art::music {

// A looping tune: a whole number of bars at a tempo whose beat is a whole number of samples.
struct TrackShape {
    int iBeatsPerMinute;
    int iBars;
    int iBeatsPerBar;
};

int TrackFrames(const TrackShape& shape);

// Track 0, 1, 2 of the rotation.
TrackShape ShapeOf(int iTrack);
void Compose(int iTrack, synth::Mix& mix);

}  // namespace art::music
