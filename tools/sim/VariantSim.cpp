// ludo-sim --game variant: every seat a computer on the 5 x 5 board; statistics of match
// length, throws, waits for a leaving throw (1, 4 or 8), turns, captures and extra throws.

#include "VariantSim.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundPaths.h"
#include "MatchLoop.h"
#include "platform/headless/Harness.h"
#include "scenes/OrvinScene.h"
#include "SimMatches.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/OrvinRules.h"
#include "storage/Settings.h"

namespace sim {

namespace {

// Runs computer-only matches in sequence on one headless harness and reports totals and per-match
// averages. RunVariantSim hands PlayMatches a callback that empties the audio record and calls
// PlayMatch, which installs the controller's static observers, plays the match and removes them
// again. Throws pass through a RollWatch made for that match, while extra throws and turns go
// straight into the Stats shared by the run; captures come from counting a sound. Times are kept
// for finished matches only, but the counters include failed ones too.
struct Stats {
    std::vector<double> listSeconds;
    long lRolls = 0;
    std::map<int, long> dicDieCounts;
    long lTurns = 0;
    long lExtraTurns = 0;
    long lCaptures = 0;
    long lWaits = 0;        // throws a seat with every token waiting made before one could leave
    int iMaxWait = 0;
};

// Per match: how many throws each seat has made with all its tokens waiting.
struct RollWatch {
    Stats* stats = nullptr;
    // Seat addresses serve as keys, so the counts must not be carried into another match.
    std::map<const variant::OrvinPlayerScript*, int> dicWaiting;

    void OnRoll(const variant::OrvinPlayerScript& seat, int v) {
        stats->lRolls += 1;
        stats->dicDieCounts[v] += 1;
        // With even one token no longer waiting, the throw is left out of the wait and the seat's
        // count stays as it is.
        if (seat.WaitingCount() < variant::OrvinRules::TOKENS_PER_SEAT) return;
        int& iWait = dicWaiting[&seat];
        iWait += 1;
        // Throws of 3, 2 and 8 with all tokens waiting bring iWait to 3; the 8 lets a token leave,
        // so 3 is compared with the longest wait and the count restarts at 0. A wait that no
        // leaving throw ends before the match is over does not reach iMaxWait.
        if (!variant::OrvinRules::IsLeavingThrow(v)) return;
        stats->lWaits += iWait;
        stats->iMaxWait = std::max(stats->iMaxWait, iWait);
        iWait = 0;
    }
};

// Returns whether the results panel came up within the time limit, which PlayMatches receives as
// the callback's result.
bool PlayMatch(platform::Harness& harness, int iSeats, uint64_t iSeed, Stats& stats) {
    RollWatch watch;
    // Must be set before the first throw, as OnRoll uses the pointer without checking it.
    watch.stats = &stats;
    variant::OrvinLudoInGameScript::_OnRoll = [&watch, &harness](const variant::OrvinPlayerScript& seat, int v) {
        watch.OnRoll(seat, v);
        MatchTrace::Roll(seat.Name(), v, harness.Now());
    };
    variant::OrvinLudoInGameScript::_OnExtraTurn = [&stats](const variant::OrvinPlayerScript&) { stats.lExtraTurns += 1; };
    variant::OrvinLudoInGameScript::_OnTurnEnd = [&stats](const variant::OrvinLudoInGameScript&) {
        stats.lTurns += 1;
        MatchTrace::Turn();
    };
    // No observer reports captures here, so they are taken as the rise in this sound's count
    // across the match.
    const size_t iCapturesBefore = harness.Audio().CountOf(audio::SoundPaths::GO_TO_HOME);
    const MatchSeconds fSeconds = PlayVariantMatch(harness, iSeats, iSeed);
    // The observers are static and the first one refers to the local watch, so all three are
    // emptied before this call returns.
    variant::OrvinLudoInGameScript::_OnRoll = nullptr;
    variant::OrvinLudoInGameScript::_OnExtraTurn = nullptr;
    variant::OrvinLudoInGameScript::_OnTurnEnd = nullptr;
    stats.lCaptures += static_cast<long>(harness.Audio().CountOf(audio::SoundPaths::GO_TO_HOME) - iCapturesBefore);
    if (fSeconds) stats.listSeconds.push_back(*fSeconds);
    // An unfinished match has no duration and is traced as -1 seconds.
    MatchTrace::Match(fSeconds.value_or(-1.0), storage::Settings::get().arrWinnerList);
    return fSeconds.has_value();
}

}  // namespace

int RunVariantSim(const VariantSimOptions& options) {
    if (options.iSeats < 2 || options.iSeats > 4 || options.iMatches < 1) {
        std::cerr << "ludo-sim: --seats takes 2, 3 or 4 and --matches at least 1\n";
        return 2;
    }
    platform::Harness harness(sim::ComputerOnlyHarnessOptions(options.iSeed));
    // The screen is loaded by name in PlayVariantMatch, so it has to be registered before the
    // matches start.
    scenes::RegisterOrvinScene();

    Stats stats;
    const sim::MatchTally tally = sim::PlayMatches(options.iMatches, options.iSeed, [&](uint64_t seed) {
        harness.Audio().Clear();  // only the counts of the match in hand matter
        return PlayMatch(harness, options.iSeats, seed, stats);
    });
    const double fWall = tally.fWallSeconds;
    const double fMatches = static_cast<double>(options.iMatches);
    double fMean = 0, fMin = 0, fMax = 0;
    // When no match finished, the three times stay 0, which avoids dereferencing end() and
    // dividing by zero. Times of 300 and 500 sum to 800 in fMean and then become a mean of 400.
    if (!stats.listSeconds.empty()) {
        fMin = *std::min_element(stats.listSeconds.begin(), stats.listSeconds.end());
        fMax = *std::max_element(stats.listSeconds.begin(), stats.listSeconds.end());
        for (double s : stats.listSeconds) fMean += s;
        fMean /= static_cast<double>(stats.listSeconds.size());
    }
    nlohmann::json out;
    out["game"] = "variant";
    out["matches"] = options.iMatches;
    out["seats"] = options.iSeats;
    out["finished"] = tally.iFinished;
    out["failed"] = tally.iFailed;
    out["game_seconds"] = {{"mean", fMean}, {"min", fMin}, {"max", fMax}};
    // Divides by the matches asked for, not the finished ones, because throws of failed matches
    // are in lRolls as well.
    out["rolls_per_match"] = {{"mean", static_cast<double>(stats.lRolls) / fMatches}};
    nlohmann::json counts = nlohmann::json::object();
    // Only values thrown at least once have an entry, so a missing key means a count of zero.
    for (auto [value, count] : stats.dicDieCounts) counts[std::to_string(value)] = count;
    out["die_counts"] = counts;
    out["max_rolls_to_leave"] = stats.iMaxWait;
    out["turns_per_match"] = static_cast<double>(stats.lTurns) / fMatches;
    out["captures_per_match"] = static_cast<double>(stats.lCaptures) / fMatches;
    out["extra_turns_per_match"] = static_cast<double>(stats.lExtraTurns) / fMatches;
    out["wall_seconds"] = fWall;
    out["matches_per_second"] = fWall > 0 ? fMatches / fWall : 0.0;

    if (options.isJson) {
        std::cout << out.dump() << "\n";
    } else {
        std::printf("%d Orvin matches, %d seats: %d finished, %d failed\n", options.iMatches, options.iSeats,
                    tally.iFinished, tally.iFailed);
        std::printf("game time per match: mean %.1f s, min %.1f s, max %.1f s; %.1f rolls per match\n", fMean, fMin,
                    fMax, static_cast<double>(stats.lRolls) / fMatches);
        std::printf("die counts:");
        for (auto [value, count] : stats.dicDieCounts) std::printf(" %d:%ld", value, count);
        // These averages are taken from out, so their keys must be filled before this point
        // whichever report is printed.
        std::printf("\nper match: %.1f turns, %.1f captures, %.1f extra throws; most throws to leave %d\n",
                    out["turns_per_match"].get<double>(), out["captures_per_match"].get<double>(),
                    out["extra_turns_per_match"].get<double>(), stats.iMaxWait);
        std::printf("%.3f s wall, %.1f matches per second\n", fWall, out["matches_per_second"].get<double>());
    }
    return tally.iFailed == 0 ? 0 : 1;
}

}  // namespace sim
