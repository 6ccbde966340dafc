// ludo-sim's Snakes and Ladders mode: computer-only matches through the real
// "SnakesLaddersInGame" screen on the headless harness, with their statistics.
#pragma once

#include <cstdint>

namespace sim {

struct SnakesSimOptions {
    int iSeats = 4;        // 2..4 computer seats
    int iMatches = 100;
    uint64_t iSeed = 1;    // match i plays with seed iSeed + i
    bool isJson = false;   // one JSON object instead of the text report
    int iBoard = -1;       // 0..2: every match on that board; -1: the replay rotation
};

// Plays the matches and prints the report on stdout. Returns the exit status: 0 when every
// match reached the results panel, 1 when one did not, 2 for options out of range.
int RunSnakesSim(const SnakesSimOptions& options);

}  // namespace sim
