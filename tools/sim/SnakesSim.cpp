// ludo-sim --game snakes: every seat a computer, the board type and background rotating from
// match to match as replays do; statistics of match length, die values, waits for the entering
// 1, and snakes and ladders taken.

#include "SnakesSim.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundPaths.h"
#include "platform/headless/Harness.h"
#include "MatchLoop.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "SimMatches.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"

namespace sim {

namespace {

// Plays a run of matches one after another on a single headless harness and gathers their figures
// into a JSON object, printed as it is or as a text report. RunSnakesSim checks the options, then
// PlayMatches calls PlayMatch back with a seed for each match. PlayMatch hooks the game
// controller's static observers, which feed throws and turns into one Stats shared by the whole
// run, and takes snakes, ladders and captures from how often their sounds were played. The
// observers are set before a match and cleared after it. Summarise then reduces the collected
// times to mean, minimum and maximum.
constexpr int BOARD_TYPES = 3;

// Totals over the whole run. The lists of seconds take finished matches only, while the roll, turn
// and sound counters also keep what happened in matches that failed.
struct Stats {
    int iFinished = 0;
    int iFailed = 0;
    std::vector<double> listSeconds;
    std::array<std::vector<double>, BOARD_TYPES> listSecondsByBoard;
    long lRolls = 0;
    std::map<int, long> dicDieCounts;
    int iMaxRollsWaiting = 0;   // rolls a waiting token needed for its 1
    long lEntries = 0;
    long lRollsWaiting = 0;
    long lSnakes = 0;
    long lLadders = 0;
    long lTurns = 0;
    long lCaptures = 0;
};

// Per match: how long each seat's token has waited at the entry point.
struct RollWatch {
    Stats* stats = nullptr;
    // Keyed by the seat's address, so the map is good for one match only; a new RollWatch also
    // starts every seat's wait at zero.
    std::map<const snakes::SL_PlayerScript*, int> dicWaiting;

    void OnRoll(const snakes::SL_PlayerScript& seat, int v) {
        stats->lRolls += 1;
        stats->dicDieCounts[v] += 1;
        // The count has to be the one from before this throw moves a token, or the 1 that brings
        // in a seat's last waiting token would be dropped here.
        if (seat.WaitingCount() == 0) return;
        // The first lookup of a seat creates its count at 0. Throws of 4, 6 and 1 by a waiting
        // seat take it to 3, which adds three waiting rolls and one entry, is compared with the
        // longest wait, and is then set back to 0.
        int& iWait = dicWaiting[&seat];
        iWait += 1;
        stats->lRollsWaiting += 1;
        // A wait still open when the match ends stays in lRollsWaiting but reaches neither the
        // maximum nor lEntries.
        if (v != 1) return;
        stats->iMaxRollsWaiting = std::max(stats->iMaxRollsWaiting, iWait);
        stats->lEntries += 1;
        iWait = 0;
    }
};

bool PlayMatch(platform::Harness& harness, int iSeats, int iBoard, uint64_t iSeed, Stats& stats) {
    RollWatch watch;
    watch.stats = &stats;
    snakes::SnakesAndLadderGameScript::_OnRoll = [&watch, &harness](const snakes::SL_PlayerScript& seat, int v) {
        watch.OnRoll(seat, v);
        MatchTrace::Roll(seat.Name(), v, harness.Now());
    };
    snakes::SnakesAndLadderGameScript::_OnTurnEnd = [&stats](const snakes::SnakesAndLadderGameScript&) {
        stats.lTurns += 1;
        MatchTrace::Turn();
    };
    // Captures, snakes and ladders are counted by their sounds, as the difference across the
    // match. The paths must match those the game plays: another path would leave the figure at 0
    // without any error.
    const size_t iCapturesBefore = harness.Audio().CountOf(audio::SoundPaths::GO_TO_HOME);
    const size_t iSnakesBefore = harness.Audio().CountOf("Sounds/Audio/Snake_Kill_You_Head");
    const size_t iLaddersBefore = harness.Audio().CountOf("Sounds/Audio/Ladders-Up");
    // Filled in by PlaySnakesMatch, since with iBoard at -1 the board comes from the settings and
    // is not known here beforehand.
    int iType = -1;
    const MatchSeconds fSeconds = PlaySnakesMatch(harness, iSeats, iBoard, iSeed, &iType);
    // The lambdas refer to watch, which ends with this call, so neither may stay installed after
    // it.
    snakes::SnakesAndLadderGameScript::_OnRoll = nullptr;
    snakes::SnakesAndLadderGameScript::_OnTurnEnd = nullptr;
    stats.lCaptures += static_cast<long>(harness.Audio().CountOf(audio::SoundPaths::GO_TO_HOME) - iCapturesBefore);
    stats.lSnakes += static_cast<long>(harness.Audio().CountOf("Sounds/Audio/Snake_Kill_You_Head") - iSnakesBefore);
    stats.lLadders += static_cast<long>(harness.Audio().CountOf("Sounds/Audio/Ladders-Up") - iLaddersBefore);
    if (fSeconds) {
        stats.listSeconds.push_back(*fSeconds);
        // The range check keeps an unexpected board type from indexing past the array; such a
        // match still counts in listSeconds.
        if (iType >= 0 && iType < BOARD_TYPES) stats.listSecondsByBoard[static_cast<size_t>(iType)].push_back(*fSeconds);
    }
    // A match without a result is traced as -1 seconds. The winner list sits in the shared
    // settings, so it is read before another match starts.
    MatchTrace::Match(fSeconds.value_or(-1.0), storage::Settings::get().arrWinnerList);
    return fSeconds.has_value();
}

struct Summary {
    double fMean = 0, fMin = 0, fMax = 0;
};

Summary Summarise(const std::vector<double>& list) {
    Summary s;
    // Without this, min_element would return end(), which must not be dereferenced, and the mean
    // would divide by zero; an empty list gives three zeros instead. For 100, 200 and 600 the
    // result is min 100, max 600, mean 300.
    if (list.empty()) return s;
    s.fMin = *std::min_element(list.begin(), list.end());
    s.fMax = *std::max_element(list.begin(), list.end());
    double fSum = 0;
    for (double v : list) fSum += v;
    s.fMean = fSum / static_cast<double>(list.size());
    return s;
}

}  // namespace

int RunSnakesSim(const SnakesSimOptions& options) {
    if (options.iSeats < 2 || options.iSeats > 4 || options.iMatches < 1) {
        std::cerr << "ludo-sim: --seats takes 2, 3 or 4 and --matches at least 1\n";
        return 2;
    }
    platform::Harness harness(sim::ComputerOnlyHarnessOptions(options.iSeed));
    // Has to come before the first match, which loads the screen by its name.
    scenes::RegisterSnakesLaddersInGameScene();

    Stats stats;
    const sim::MatchTally tally = sim::PlayMatches(options.iMatches, options.iSeed, [&](uint64_t seed) {
        harness.Audio().Clear();  // only the counts of the match in hand matter
        return PlayMatch(harness, options.iSeats, options.iBoard, seed, stats);
    });
    stats.iFinished = tally.iFinished;
    stats.iFailed = tally.iFailed;
    const double fWall = tally.fWallSeconds;

    const Summary all = Summarise(stats.listSeconds);
    // Per-match figures divide by the matches asked for, game times by the finished ones: with 2
    // of 100 failed, the mean time covers 98 matches while rolls_per_match still divides by 100.
    const double fMatches = static_cast<double>(options.iMatches);
    nlohmann::json out;
    out["game"] = "snakes";
    out["matches"] = options.iMatches;
    out["seats"] = options.iSeats;
    out["finished"] = stats.iFinished;
    out["failed"] = stats.iFailed;
    out["game_seconds"] = {{"mean", all.fMean}, {"min", all.fMin}, {"max", all.fMax}};
    nlohmann::json byBoard = nlohmann::json::object();
    for (int type = 0; type < BOARD_TYPES; ++type) {
        const Summary s = Summarise(stats.listSecondsByBoard[static_cast<size_t>(type)]);
        byBoard[std::to_string(type)] = {{"matches", stats.listSecondsByBoard[static_cast<size_t>(type)].size()},
                                         {"mean", s.fMean}};
    }
    out["game_seconds_by_board"] = byBoard;
    out["rolls_per_match"] = {{"mean", static_cast<double>(stats.lRolls) / fMatches}};
    nlohmann::json counts = nlohmann::json::object();
    for (auto [value, count] : stats.dicDieCounts) counts[std::to_string(value)] = count;
    out["die_counts"] = counts;
    out["max_rolls_to_enter"] = stats.iMaxRollsWaiting;
    // 30 waiting rolls and 12 entries give 2.5; with no entry at all the figure is 0.0 instead of
    // a division by zero.
    out["mean_rolls_to_enter"] = stats.lEntries > 0 ? static_cast<double>(stats.lRollsWaiting) / stats.lEntries : 0.0;
    out["snakes_per_match"] = static_cast<double>(stats.lSnakes) / fMatches;
    out["ladders_per_match"] = static_cast<double>(stats.lLadders) / fMatches;
    out["turns_per_match"] = static_cast<double>(stats.lTurns) / fMatches;
    out["captures_per_match"] = static_cast<double>(stats.lCaptures) / fMatches;
    out["wall_seconds"] = fWall;
    out["matches_per_second"] = fWall > 0 ? fMatches / fWall : 0.0;

    if (options.isJson) {
        std::cout << out.dump() << "\n";
    } else {
        std::printf("%d Snakes and Ladders matches, %d seats: %d finished, %d failed\n", options.iMatches,
                    options.iSeats, stats.iFinished, stats.iFailed);
        std::printf("game time per match: mean %.1f s, min %.1f s, max %.1f s; %.1f rolls per match\n", all.fMean,
                    all.fMin, all.fMax, static_cast<double>(stats.lRolls) / fMatches);
        for (int type = 0; type < BOARD_TYPES; ++type) {
            const auto& list = stats.listSecondsByBoard[static_cast<size_t>(type)];
            std::printf("  board %d: %zu matches, mean %.1f s\n", type, list.size(), Summarise(list).fMean);
        }
        std::printf("die counts:");
        for (auto [value, count] : stats.dicDieCounts) std::printf(" %d:%ld", value, count);
        // The ratios are read back from out, so both reports show the same numbers; get<double>
        // throws if a key was not set to a number above.
        std::printf("\nrolls to enter with a 1: mean %.2f, most %d; per match %.1f snakes, %.1f ladders\n",
                    out["mean_rolls_to_enter"].get<double>(), stats.iMaxRollsWaiting,
                    out["snakes_per_match"].get<double>(), out["ladders_per_match"].get<double>());
        std::printf("%.3f s wall, %.1f matches per second\n", fWall, out["matches_per_second"].get<double>());
    }
    return stats.iFailed == 0 ? 0 : 1;
}

}  // namespace sim
