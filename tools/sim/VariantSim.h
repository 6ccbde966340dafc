// ludo-sim's Orvin variant mode: computer-only matches through the real "Orvin" screen on the
// headless harness, with their statistics.
#pragma once

#include <cstdint>

namespace sim {

struct VariantSimOptions {
    int iSeats = 4;        // 2..4 computer seats, the chooser's seats for that many players
    int iMatches = 100;
    uint64_t iSeed = 1;    // match i plays with seed iSeed + i
    bool isJson = false;   // one JSON object instead of the text report
};

// Plays the matches and prints the report on stdout. Returns the exit status: 0 when every
// match reached the results panel, 1 when one did not, 2 for options out of range.
int RunVariantSim(const VariantSimOptions& options);

}  // namespace sim
