// The Orvin variant's quick start from the command line, for tests, screenshots and tools:
//   --match variant --players Red,Yellow[,Blue[,Green]]   pass-and-play with those colours
//   --match variant --human Yellow --computer 1|2|3       one person against computer seats
//   --match variant --computer-only 2|3|4                 every seat a computer
// It fills Settings as the chooser would and marks the match to start as soon as the "Orvin"
// screen opens (instead of its main menu). Core, storage and the shared seat tables only.
#pragma once

#include <string>
#include <vector>

namespace variant {

enum class QuickStartResult { NotAsked, Ready, Malformed };

// Unknown options are ignored; on Malformed, error says what was wrong.
QuickStartResult ApplyQuickStart(const std::vector<std::string>& args, std::string& error);

// Computer-only matches for the simulator: iSeats (2..4) seats, every one a computer; the
// seats are the chooser's for that many players.
void ApplyComputerOnlyMatch(int iSeats);

// Whether a quick start asked for a match; true once, false afterwards and without one.
bool TakeQuickStartMatch();

}  // namespace variant
