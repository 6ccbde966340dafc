// The seats of a match against the computer, for every game and every way in (the set-up
// screen, the command line): the person's colour first, then its partner colour across the
// board (Red with Yellow, Green with Blue), then the other pair. Standard library only.
#pragma once

#include <string>
#include <vector>

namespace match {

class VsComputerSeats {
public:
    // The colour keys of the seats in play for a person on humanKey against iComputers (1..3,
    // clamped) computer seats; empty for a key that names no colour.
    static std::vector<std::string> For(const std::string& humanKey, int iComputers);
};

}  // namespace match
