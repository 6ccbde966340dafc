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
};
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
};
int RunOnlineSim(const OnlineSimOptions& options);

}  // namespace sim
