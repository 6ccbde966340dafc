// The part every ludo-sim mode shares: a harness set up for computer-only matches, and the
// loop that plays them one after another, counting finished and failed matches.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>

#include "platform/headless/Harness.h"

namespace sim {

// Nothing in a computer-only match needs small frames, so time jumps as far as it can; and
// thousands of matches keep only counts of the clips played.
inline platform::Harness::Options ComputerOnlyHarnessOptions(uint64_t iSeed) {
    platform::Harness::Options options;
    options.iSeed = iSeed;
    options.fMaxStep = 3600.0;
    options.isKeepAudioPlays = false;
    return options;
}

struct MatchTally {
    int iFinished = 0;
    int iFailed = 0;       // did not reach the results in time, or threw
    double fWallSeconds = 0;
};

// Plays iMatches matches with seeds iSeed, iSeed + 1, ...; playOne(seed) returns whether the
// match reached its results. A match that throws is logged and counted as failed.
template <class PlayOne>
MatchTally PlayMatches(int iMatches, uint64_t iSeed, PlayOne&& playOne) {
    MatchTally tally;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < iMatches; ++i) {
        try {
            if (playOne(iSeed + static_cast<uint64_t>(i))) tally.iFinished += 1;
            else tally.iFailed += 1;
        } catch (const std::exception& e) {
            std::cerr << "ludo-sim: match " << i << " threw: " << e.what() << "\n";
            tally.iFailed += 1;
        }
    }
    tally.fWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return tally;
}

}  // namespace sim
