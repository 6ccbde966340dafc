// Who plays next: the turn passes along the seat list, wrapping around and skipping seats whose
// tokens are all home. Plain rules over the seats' finished flags; no engine.
#pragma once

#include <vector>

namespace classic {

class TurnOrder {
public:
    enum class Advance { Next, Stay };

    // The index of the seat that takes the turn after iPlayerIndex; with Advance::Stay the seat
    // now at iPlayerIndex (after a removal) is considered first. Wraps at the end of the list.
    // Returns -1 when every seat has finished.
    static int NextIndex(const std::vector<bool>& listFinished, int iPlayerIndex, Advance advance);

    // The match goes on while at least two seats have not finished.
    static bool IsMatchOver(const std::vector<bool>& listFinished);
};

}  // namespace classic
