// ludo-sim's online modes: one computer-driven client of an online match (a process of its
// own, since settings, stores and the match controller are process-wide), and the driver that
// starts groups of such clients against a room server and compares their state digests.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct OnlineClientOptions {
    std::string server;      // ws://host:port
    std::string joinCode;    // empty: create the friends room and print its code
    int iSeats = 2;          // players the creator waits for before it taps Go
    double fTimeScale = 20;  // game seconds per wall second, the same for every client
    uint64_t iSeed = 1;
    std::string name = "Player";
    double fWallLimit = 600;  // seconds
    // Faults: a player who never taps (the turn timer runs out until the lives are gone), and
    // a persistent profile in a data directory (SQLite), so coins can be checked after a crash.
    bool isIdle = false;
    std::string dataDir;
};
// Prints "COINS n" with the profile's stored coins from the data directory, as a relaunch sees them.
int PrintStoredCoins(const std::string& dataDir);
// Prints "ROOM code" (creator), "D turn digest" after every turn, "END digest" at the end.
int RunOnlineClient(const OnlineClientOptions& options);

struct OnlineSimOptions {
    std::string server;
    std::string self;  // this executable, started again for each client
    int iSeats = 4;
    int iMatches = 1;
    int iParallel = 4;
    double fTimeScale = 20;
    uint64_t iSeed = 1;
    double fMatchWallLimit = 600;
    bool isJson = false;
    bool isVerbose = false;
    // A link like a phone's: every client goes through ludo-netproxy (this path), which holds
    // each chunk back by fDelayMs plus or minus fJitterMs of game time (divided by the time
    // scale on the wall clock, as the clients run faster than real time).
    std::string proxyPath;
    double fDelayMs = 0;
    double fJitterMs = 0;
    // A match where some client has printed nothing for this many game seconds (the lobby
    // included; at least 20 wall seconds) is stopped: a hung turn once it had reached its first
    // turn, a lobby failure before.
    double fHangGameSeconds = 180;
    // When set, each client's log lines (stderr) go to DIR/match<M>-client<C>.log; the logs of
    // matches that finished and agreed are removed again.
    std::string logsDir;
};
int RunOnlineSim(const OnlineSimOptions& options);

}  // namespace sim
