// One computer-only match of each game as ludo-sim plays it: the match screen loaded on a
// harness set up by ComputerOnlyHarnessOptions (with the game's screen registered), run on
// game time to its results panel. The caller sets the controller's observers (rolls, turns)
// around the call. Shared by the simulator and its tests.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/headless/Harness.h"

namespace sim {

// Game seconds from the screen's first frame to its results panel; empty when the match did
// not get there within its time limit.
using MatchSeconds = std::optional<double>;

// Classic Ludo, iSeats (2..4) computer seats, the engine's generator seeded with iSeed.
MatchSeconds PlayClassicMatch(platform::Harness& harness, int iSeats, uint64_t iSeed);

// Snakes and Ladders on board iBoard (0..2), or on the next board of the replay rotation for
// -1; *iBoardType (if given) receives the board played.
MatchSeconds PlaySnakesMatch(platform::Harness& harness, int iSeats, int iBoard, uint64_t iSeed,
                             int* iBoardType = nullptr);

// The Orvin variant on its 5 x 5 board.
MatchSeconds PlayVariantMatch(platform::Harness& harness, int iSeats, uint64_t iSeed);

}  // namespace sim
