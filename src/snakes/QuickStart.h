// The Snakes and Ladders quick start from the command line, for tests, screenshots and tools:
//   --match snakes --players Blue,Red[,Green[,Yellow]]   pass-and-play with those colours
//   --match snakes --human Blue --computer 1|2|3          one person against computer seats
//   --board 0|1|2 --background 0|1                         optional: the board type and picture
// It fills Settings as the set-up screens would (advancing the board and background rotation
// unless given); the caller then opens "SnakesLaddersInGame". Engine, core and storage only.
#pragma once

#include <string>
#include <vector>

namespace snakes {

// True when the arguments ask for `--match snakes` and the settings were filled. False when
// they do not ask for it, or when they are malformed; then *error (if given) says why.
bool ApplyQuickStart(const std::vector<std::string>& args, std::string* error = nullptr);

// Every seat a computer, for the simulator: iSeats (2..4) seats in the four-seat layout.
void ApplyComputerOnlyMatch(int iSeats);

}  // namespace snakes
