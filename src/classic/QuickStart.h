// The classic match's quick start from the command line, for tests and screenshots:
//   --match classic --players Blue,Red,Green         pass-and-play with those colours
//   --match classic --human Blue --computer 3         one human against 1..3 computer seats
//   --match classic --computer-only 4                 every seat a computer (watching, screenshots)
//   ... --show pause|dice                             the pause panel, or the dice panel over it,
//                                                     opens once the match runs
// It fills the match settings as the set-up screens would; the caller then opens "LudoInGame".
#pragma once

#include <string>
#include <vector>

namespace classic {

enum class QuickStartResult { NotAsked, Ready, Malformed };

// Unknown options are ignored; on Malformed, error says what was wrong.
QuickStartResult ApplyQuickStart(const std::vector<std::string>& args, std::string& error);

// The panel the quick start asked to open ("pause"), once; empty afterwards and without one.
std::string TakeQuickStartPanel();

// Computer-only matches for the simulator: every seat of the given count (2..4) a computer.
void ApplyComputerOnlyMatch(int iSeats);

}  // namespace classic
