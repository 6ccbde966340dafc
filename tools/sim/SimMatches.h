// One computer-only match of each game as ludo-sim plays it: the match screen loaded on a
// harness set up by ComputerOnlyHarnessOptions, run on game time to its results panel, with
// every die value reported as it is rolled. Shared by the simulator and its tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/headless/Harness.h"

namespace classic {
class PlayerScript;
}
namespace snakes {
class SL_PlayerScript;
}

namespace sim {

// Game seconds from the screen's first frame to its results panel; empty when the match did
// not get there within its time limit.
using MatchSeconds = std::optional<double>;

using ClassicRoll = std::function<void(const classic::PlayerScript& seat, int iValue)>;
// A classic match of iSeats (2..4) computer seats, the engine's generator seeded with iSeed.
// The harness must have the "LudoInGame" screen registered.
MatchSeconds PlayClassicMatch(platform::Harness& harness, int iSeats, uint64_t iSeed, const ClassicRoll& onRoll);

struct SnakesMatch {
    MatchSeconds fSeconds;
    int iBoardType = 0;  // the board this match was played on (the rotation moves on each match)
};
using SnakesRoll = std::function<void(const snakes::SL_PlayerScript& seat, int iValue)>;
// A Snakes and Ladders match of iSeats computer seats; the harness must have the
// "SnakesLaddersInGame" screen registered.
SnakesMatch PlaySnakesMatch(platform::Harness& harness, int iSeats, uint64_t iSeed, const SnakesRoll& onRoll);

}  // namespace sim
