// ludo-sim: plays computer-only matches headlessly on game time, through the real match screen
// and scripts, and prints statistics (optionally as one JSON object).
//   ludo-sim --game classic|snakes|variant --seats 2|3|4 --matches N --seed S [--json]
//   ... --board 0|1|2 (snakes): every match on that board instead of the rotation
//   ... --trace FILE: every roll (seat, value, game time) and every match's turns, length and
//       finishing order, one line each, to compare two builds match by match
//   ludo-sim --online 2|3|4 --matches N --server URL [--parallel P] [--time-scale X] [--json]
//            [--proxy PATH --delay MS --jitter MS]   (the link as the match sees it, game time)
//            [--hang-seconds S] [--logs DIR] [--verbose]
//     plays online matches through a room server, one computer-driven client process per
//     seat, and compares the clients' state digests after every turn.
// Exit status 0 when every match reached the results panel, 1 when one failed, 2 on bad usage.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "audio/SoundPaths.h"
#include "platform/headless/Harness.h"
#include "MatchLoop.h"
#include "OnlineSim.h"
#include "scenes/LudoInGameScene.h"
#include "SimMatches.h"
#include "SnakesSim.h"
#include "storage/Settings.h"
#include "VariantSim.h"

namespace {

// Filled once by ParseArgs and then read by main, which copies the fields each mode needs. The
// defaults describe a classic match with four seats, so running without arguments is valid.
struct Options {
    std::string game = "classic";
    int iSeats = 4;
    int iMatches = 100;
    uint64_t iSeed = 1;
    bool isJson = false;
    // Online: --online N plays through a room server, one process per client.
    int iOnlineSeats = 0;
    bool isOnlineClient = false;
    std::string server;
    std::string joinCode;
    std::string name = "Player";
    int iParallel = 4;
    double fTimeScale = 20;
    double fWallLimit = 600;
    bool isVerbose = false;
    bool isIdle = false;
    std::string dataDir;
    bool isPrintCoins = false;
    std::string proxyPath;
    double fDelayMs = 0;
    double fJitterMs = 0;
    double fHangGameSeconds = 180;
    std::string logsDir;
    // The -1 default doubles as "not set": ParseArgs accepts it with every game, while 0 to 2 are
    // accepted with snakes only.
    int iBoard = -1;  // snakes: -1 rotates the boards as replays do
    std::string tracePath;  // --trace FILE: every roll and match result (see sim::MatchTrace)
};

// Totals over all classic matches of one run. PlayMatch adds to them match by match, except
// iFinished and iFailed, which main copies from the tally at the end.
struct Stats {
    int iFinished = 0;
    int iFailed = 0;
    // Holds finished matches only, so it can be shorter than the number of matches played, or
    // empty. Rolls, turns and captures are added for failed matches too.
    std::vector<double> listSeconds;
    long lRolls = 0;
    std::map<int, long> dicDieCounts;
    int iMaxSixesInTurn = 0;
    int iMaxRollsWithoutSix = 0;
    long lTurns = 0;
    long lExtraTurns = 0;  // rolls a seat made in its turn after its first
    long lCaptures = 0;
};

// Per-match roll bookkeeping fed by the controller's roll observer. It runs on every roll, so
// it counts into small arrays and hands the face counts to the totals when the match is over.
struct RollWatch {
    // One RollWatch serves one match: seats are told apart by the address of their PlayerScript,
    // and the counters start from zero with each new object.
    static constexpr size_t SEATS = 4;
    Stats* stats = nullptr;
    const classic::PlayerScript* lastSeat = nullptr;
    int iSixesInTurn = 0;
    int iRollsInTurn = 0;
    std::array<long, 7> arrFaces{};  // index = face
    // Rolls without a six while a token waits, by seat in the order of their first roll.
    std::array<const classic::PlayerScript*, SEATS> arrDrySeats{};
    std::array<int, SEATS> arrDry{};
    int iDryOfAFifthSeat = 0;

    // Finds the seat's counter by linear search. Slots fill from the front, so the first null
    // pointer means the seat has not rolled yet and that slot becomes its own. The result is a
    // reference into this object, which lets OnRoll update the counter in place.
    int& DryOf(const classic::PlayerScript& seat) {
        size_t i = 0;
        while (i < SEATS && arrDrySeats[i] != &seat && arrDrySeats[i] != nullptr) ++i;
        if (i == SEATS) return iDryOfAFifthSeat;  // never used: a classic board seats four
        // For a seat already known this rewrites the same pointer; for a new one it claims the
        // free slot, whose counter is still 0.
        arrDrySeats[i] = &seat;
        return arrDry[i];
    }

    // Updates three separate measures from one roll: the face counts, the run of sixes and the
    // seat's dry spell. The maxima go straight to the shared Stats, so they span all matches,
    // while the running counters stay in this object.
    void OnRoll(const classic::PlayerScript& seat, int v) {
        stats->lRolls += 1;
        iRollsInTurn += 1;
        if (v >= 1 && v <= 6) {
            arrFaces[static_cast<size_t>(v)] += 1;
        } else {
            // A value outside 1 to 6 would index past the faces reported from arrFaces, so it goes
            // directly into the map and still shows up in the printed die counts.
            stats->dicDieCounts[v] += 1;
        }
        // The run of sixes restarts when another seat rolls, independently of iRollsInTurn, which
        // the turn-end callback clears. Rolls of 6, 6, 3 by one seat give 1, 2, 2, so the maximum
        // becomes at least 2.
        if (&seat != lastSeat) iSixesInTurn = 0;
        lastSeat = &seat;
        if (v == 6) iSixesInTurn += 1;
        stats->iMaxSixesInTurn = std::max(stats->iMaxSixesInTurn, iSixesInTurn);
        int& iDry = DryOf(seat);
        // A dry spell grows only while the seat has a token in the yard. With one waiting, rolls
        // of 3, 5, 6, 2 take the counter through 1, 2, 0, 1 and the longest spell is 2. An empty
        // yard resets it as a six does.
        if (v == 6 || seat.YardCount() == 0) {
            iDry = 0;
        } else {
            iDry += 1;
            stats->iMaxRollsWithoutSix = std::max(stats->iMaxRollsWithoutSix, iDry);
        }
    }

    // Must be called once per match, since arrFaces is not cleared and a second call would add the
    // same rolls again.
    void AddFacesToTotals() const {
        for (int face = 1; face <= 6; ++face) {
            // Indexing the map creates an entry, so faces with a zero count are skipped; a face
            // never rolled is then absent from the output instead of listed as 0.
            if (arrFaces[static_cast<size_t>(face)] > 0) stats->dicDieCounts[face] += arrFaces[static_cast<size_t>(face)];
        }
    }
};

// This executable, started again for each online client.
std::string SelfPath(const char* argv0) {
    char path[4096];
    // readlink does not write a terminating zero, hence the one byte held back for it below. If
    // the link cannot be read, the name the program was started with is used instead.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    path[n] = '\0';
    return path;
}

// Reads the options left to right, a later one overriding an earlier one, then checks the
// combinations. On false a message has already gone to stderr and main exits with 2.
bool ParseArgs(int argc, char** argv, Options& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following word as the option's value and moves i past it, even when it begins
        // with a dash, so "--board -1" works. At the end of the list it changes nothing and
        // returns false; the option then matches no branch and ends in the final else.
        auto next = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string value;
        try {
            if (a == "--json") {
                options.isJson = true;
            } else if (a == "--online" && next(value)) {
                options.iOnlineSeats = std::stoi(value);
            } else if (a == "--online-client") {
                options.isOnlineClient = true;
            } else if (a == "--server" && next(value)) {
                options.server = value;
            } else if (a == "--join" && next(value)) {
                options.joinCode = value;
            } else if (a == "--name" && next(value)) {
                options.name = value;
            } else if (a == "--parallel" && next(value)) {
                options.iParallel = std::stoi(value);
            } else if (a == "--time-scale" && next(value)) {
                options.fTimeScale = std::stod(value);
            } else if (a == "--wall-limit" && next(value)) {
                options.fWallLimit = std::stod(value);
            } else if (a == "--verbose") {
                options.isVerbose = true;
            } else if (a == "--idle") {
                options.isIdle = true;
            } else if (a == "--data-dir" && next(value)) {
                options.dataDir = value;
            } else if (a == "--print-coins") {
                options.isPrintCoins = true;
            } else if (a == "--proxy" && next(value)) {
                options.proxyPath = value;
            } else if (a == "--delay" && next(value)) {
                options.fDelayMs = std::stod(value);
            } else if (a == "--jitter" && next(value)) {
                options.fJitterMs = std::stod(value);
            } else if (a == "--hang-seconds" && next(value)) {
                options.fHangGameSeconds = std::stod(value);
            } else if (a == "--logs" && next(value)) {
                options.logsDir = value;
            } else if (a == "--game" && next(value)) {
                options.game = value;
            } else if (a == "--seats" && next(value)) {
                options.iSeats = std::stoi(value);
            } else if (a == "--matches" && next(value)) {
                options.iMatches = std::stoi(value);
            } else if (a == "--trace" && next(value)) {
                options.tracePath = value;
            } else if (a == "--board" && next(value)) {
                options.iBoard = std::stoi(value);
            } else if (a == "--seed" && next(value)) {
                options.iSeed = std::stoull(value);
            } else {
                std::cerr << "ludo-sim: unknown or incomplete option " << a << "\n";
                return false;
            }
        } catch (const std::exception&) {
            std::cerr << "ludo-sim: bad value for " << a << "\n";
            return false;
        }
    }
    // An iOnlineSeats of 0 means offline play, so these requirements apply just to the run that
    // starts the clients and to a client itself.
    bool isOnline = options.iOnlineSeats != 0 || options.isOnlineClient;
    if (isOnline && (options.server.empty() || options.fTimeScale <= 0 || options.iParallel < 1)) {
        std::cerr << "ludo-sim: online play needs --server URL (and a positive --time-scale, --parallel)\n";
        return false;
    }
    // Has to come before the seat range check, which then covers both options: "--online 5" sets
    // iSeats to 5 and is rejected there. A client process has no --online value and keeps its
    // --seats.
    if (options.iOnlineSeats != 0) options.iSeats = options.iOnlineSeats;
    if (options.game != "classic" && options.game != "snakes" && options.game != "variant") {
        std::cerr << "ludo-sim: --game takes classic, snakes or variant\n";
        return false;
    }
    if (options.iBoard != -1 && (options.game != "snakes" || options.iBoard < 0 || options.iBoard > 2)) {
        std::cerr << "ludo-sim: --board takes 0, 1 or 2, with --game snakes\n";
        return false;
    }
    // Requiring at least one match also keeps the per-match averages in main from dividing by
    // zero.
    if (options.iSeats < 2 || options.iSeats > 4 || options.iMatches < 1) {
        std::cerr << "ludo-sim: --seats takes 2, 3 or 4 and --matches at least 1\n";
        return false;
    }
    return true;
}

// One match: true when it reached the results panel within the time limit.
bool PlayMatch(platform::Harness& harness, int iSeats, uint64_t iSeed, Stats& stats) {
    RollWatch watch;
    watch.stats = &stats;
    // The observers are static members of the script class and capture this function's locals by
    // reference, so they must be set before the match starts and cleared before the function
    // returns.
    classic::LudoInGameScript::_OnRoll = [&watch, &harness](const classic::PlayerScript& seat, int v) {
        watch.OnRoll(seat, v);
        sim::MatchTrace::Roll(seat.Name(), v, harness.Now());
    };
    classic::LudoInGameScript::_OnTurnEnd = [&watch, &stats](const classic::LudoInGameScript&) {
        stats.lTurns += 1;
        sim::MatchTrace::Turn();
        // A turn with three rolls adds 2. The max keeps a turn that ended without a roll from
        // adding -1.
        stats.lExtraTurns += std::max(0, watch.iRollsInTurn - 1);
        watch.iRollsInTurn = 0;
    };
    // Captures are derived from how often the go-home sound was played. The harness is shared by
    // the matches, so the count so far is subtracted: 40 before and 47 after means 7 captures.
    const size_t iCapturesBefore = harness.Audio().CountOf(audio::SoundPaths::GO_TO_HOME);
    const sim::MatchSeconds fSeconds = sim::PlayClassicMatch(harness, iSeats, iSeed);
    watch.AddFacesToTotals();
    classic::LudoInGameScript::_OnRoll = nullptr;
    classic::LudoInGameScript::_OnTurnEnd = nullptr;
    stats.lCaptures += static_cast<long>(harness.Audio().CountOf(audio::SoundPaths::GO_TO_HOME) - iCapturesBefore);
    if (fSeconds) stats.listSeconds.push_back(*fSeconds);
    // A match that did not finish has no duration and is traced with -1.0 instead. The winner list
    // is read here, before another match is started.
    sim::MatchTrace::Match(fSeconds.value_or(-1.0), storage::Settings::get().arrWinnerList);
    return fSeconds.has_value();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Handled before ParseArgs, and only as the first argument, so printing coins needs none of
    // the checks on games, seats or servers.
    if (argc >= 2 && std::string(argv[1]) == "--print-coins") {
        for (int i = 2; i + 1 < argc; ++i) {
            if (std::string(argv[i]) == "--data-dir") return sim::PrintStoredCoins(argv[i + 1]);
        }
        std::cerr << "ludo-sim: --print-coins needs --data-dir DIR\n";
        return 2;
    }
    if (!ParseArgs(argc, argv, options)) return 2;
    if (options.isOnlineClient) {
        // The braces fill the client's options by position, so the order here must follow the
        // order of the fields in that struct.
        return sim::RunOnlineClient({options.server, options.joinCode, options.iSeats, options.fTimeScale,
                                     options.iSeed, options.name, options.fWallLimit, options.isIdle,
                                     options.dataDir});
    }
    if (options.iOnlineSeats != 0) {
        sim::OnlineSimOptions online;
        online.server = options.server;
        online.self = SelfPath(argv[0]);
        online.iSeats = options.iSeats;
        online.iMatches = options.iMatches;
        online.iParallel = options.iParallel;
        online.fTimeScale = options.fTimeScale;
        online.iSeed = options.iSeed;
        online.fMatchWallLimit = options.fWallLimit;
        online.isJson = options.isJson;
        online.isVerbose = options.isVerbose;
        online.proxyPath = options.proxyPath;
        online.fDelayMs = options.fDelayMs;
        online.fJitterMs = options.fJitterMs;
        online.fHangGameSeconds = options.fHangGameSeconds;
        online.logsDir = options.logsDir;
        // Delay and jitter are passed on for the proxy, so asking for either without a proxy path
        // is refused as bad usage before any match starts.
        if ((online.fDelayMs > 0 || online.fJitterMs > 0) && online.proxyPath.empty()) {
            std::cerr << "ludo-sim: --delay and --jitter need --proxy PATH (tools/netproxy/ludo-netproxy)\n";
            return 2;
        }
        return sim::RunOnlineSim(online);
    }
    // Declared ahead of the game branches so the file stays open until main returns, whichever
    // offline game runs. MatchTrace receives just the raw pointer; this object keeps ownership,
    // and fclose is not called when no file was opened.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
    if (!options.tracePath.empty()) {
        trace.reset(std::fopen(options.tracePath.c_str(), "w"));
        if (!trace) {
            std::cerr << "ludo-sim: cannot write " << options.tracePath << "\n";
            return 2;
        }
        sim::MatchTrace::s_file = trace.get();
    }
    if (options.game == "snakes") {
        return sim::RunSnakesSim({options.iSeats, options.iMatches, options.iSeed, options.isJson, options.iBoard});
    }
    if (options.game == "variant") {
        return sim::RunVariantSim({options.iSeats, options.iMatches, options.iSeed, options.isJson});
    }

    // One harness plays every classic match of the run, and the scene is registered once, before
    // the first match needs it.
    platform::Harness harness(sim::ComputerOnlyHarnessOptions(options.iSeed));
    scenes::RegisterLudoInGameScene();

    Stats stats;
    // The callback's result decides whether a match counts as finished or failed, and the seed it
    // receives is the one for that single match, not the base seed.
    const sim::MatchTally tally = sim::PlayMatches(options.iMatches, options.iSeed, [&](uint64_t seed) {
        return PlayMatch(harness, options.iSeats, seed, stats);
    });
    stats.iFinished = tally.iFinished;
    stats.iFailed = tally.iFailed;
    const double fWall = tally.fWallSeconds;

    nlohmann::json out;
    out["matches"] = options.iMatches;
    out["seats"] = options.iSeats;
    out["finished"] = stats.iFinished;
    out["failed"] = stats.iFailed;
    double fSum = 0, fMin = 0, fMax = 0;
    // The minimum and maximum cannot be dereferenced on an empty list, so when no match finished
    // all three values stay 0.
    if (!stats.listSeconds.empty()) {
        fMin = *std::min_element(stats.listSeconds.begin(), stats.listSeconds.end());
        fMax = *std::max_element(stats.listSeconds.begin(), stats.listSeconds.end());
        for (double s : stats.listSeconds) fSum += s;
    }
    // The mean duration divides by finished matches, whereas the per-match figures below divide by
    // the number requested. With 100 requested and 98 finished, the divisors are 98 and 100.
    double fMean = stats.listSeconds.empty() ? 0 : fSum / static_cast<double>(stats.listSeconds.size());
    out["game_seconds"] = {{"mean", fMean}, {"min", fMin}, {"max", fMax}};
    out["rolls_per_match"] = {{"mean", static_cast<double>(stats.lRolls) / options.iMatches}};
    nlohmann::json counts = nlohmann::json::object();
    // JSON object keys are strings, so each die value is converted.
    for (auto [value, count] : stats.dicDieCounts) counts[std::to_string(value)] = count;
    out["die_counts"] = counts;
    out["max_sixes_in_turn"] = stats.iMaxSixesInTurn;
    out["max_rolls_without_six"] = stats.iMaxRollsWithoutSix;
    out["turns_per_match"] = static_cast<double>(stats.lTurns) / options.iMatches;
    out["captures_per_match"] = static_cast<double>(stats.lCaptures) / options.iMatches;
    out["extra_turns_per_match"] = static_cast<double>(stats.lExtraTurns) / options.iMatches;
    out["wall_seconds"] = fWall;
    // A run too short for the clock to measure reports a rate of 0 rather than dividing by zero.
    out["matches_per_second"] = fWall > 0 ? options.iMatches / fWall : 0.0;

    // The JSON object is built in either case, and the text output takes the match rate from it.
    if (options.isJson) {
        std::cout << out.dump() << "\n";
    } else {
        std::printf("%d matches, %d seats: %d finished, %d failed\n", options.iMatches, options.iSeats,
                    stats.iFinished, stats.iFailed);
        std::printf("game time per match: mean %.1f s, min %.1f s, max %.1f s; %.1f rolls per match\n", fMean, fMin,
                    fMax, static_cast<double>(stats.lRolls) / options.iMatches);
        std::printf("die counts:");
        for (auto [value, count] : stats.dicDieCounts) std::printf(" %d:%ld", value, count);
        std::printf("\nmost sixes in one turn %d; most rolls without a six with a token in the yard %d\n",
                    stats.iMaxSixesInTurn, stats.iMaxRollsWithoutSix);
        std::printf("%.3f s wall, %.1f matches per second\n", fWall, out["matches_per_second"].get<double>());
    }
    return stats.iFailed == 0 ? 0 : 1;
}
