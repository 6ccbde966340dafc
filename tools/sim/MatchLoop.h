// The part every ludo-sim mode shares: a harness set up for computer-only matches, and the
// loop that plays them one after another, counting finished and failed matches.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/headless/Harness.h"

namespace sim {

// Nothing in a computer-only match needs small frames, so time jumps as far as it can and
// frames that only shape what is drawn are left out; and thousands of matches keep only counts
// of the clips played, and their replays in memory.
inline platform::Harness::Options ComputerOnlyHarnessOptions(uint64_t iSeed) {
    platform::Harness::Options options;
    options.iSeed = iSeed;
    options.fMaxStep = 3600.0;
    options.isKeepAudioPlays = false;
    options.isMemoryDataDirectory = true;
    options.isLookFramesSkipped = true;
    return options;
}

// --trace FILE: every roll as "roll SEAT VALUE TIME" and every match as "match TURNS SECONDS
// WINNER,...", times in game seconds with all their digits, so that two builds can be compared
// roll by roll. Off (nullptr) unless asked for.
struct MatchTrace {
    static inline std::FILE* s_file = nullptr;
    static inline long s_lTurns = 0;

    static void Roll(const std::string& seat, int iValue, double fTime) {
        if (s_file != nullptr) std::fprintf(s_file, "roll %s %d %.17g\n", seat.c_str(), iValue, fTime);
    }
    static void Turn() { s_lTurns += 1; }
    // fSeconds < 0: the match did not reach its results.
    static void Match(double fSeconds, const std::vector<std::string>& winners) {
        if (s_file != nullptr) {
            std::fprintf(s_file, "match %ld %.17g ", s_lTurns, fSeconds);
            for (size_t i = 0; i < winners.size(); ++i) std::fprintf(s_file, "%s%s", i == 0 ? "" : ",", winners[i].c_str());
            std::fprintf(s_file, "\n");
        }
        s_lTurns = 0;
    }
};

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
