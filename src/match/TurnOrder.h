// Who plays next: the turn passes along the seat list, wrapping around and skipping seats whose
// tokens are all home, and who starts a two-seat match. Plain rules over the seats' finished
// flags; no engine.
#pragma once

#include <utility>
#include <vector>

#include "match/RandomRange.h"

namespace match {

class TurnOrder {
public:
    enum class Advance { Next, Stay };

    // The index of the seat that takes the turn after iPlayerIndex; with Advance::Stay the seat
    // now at iPlayerIndex (after a removal) is considered first. Wraps at the end of the list.
    // Returns -1 when every seat has finished.
    static int NextIndex(const std::vector<bool>& listFinished, int iPlayerIndex, Advance advance);

    // The match goes on while at least two seats have not finished.
    static bool IsMatchOver(const std::vector<bool>& listFinished);

    // Who starts a two-seat match: a uniform (Fisher-Yates) shuffle of the seats. Chance comes
    // from outside; the match passes the engine's seeded generator, so a seeded match replays
    // (a clock-seeded shuffle would not).
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list, const RandomRange& random) {
        std::vector<T> copy = list;
        for (int i = static_cast<int>(copy.size()) - 1; i > 0; --i) {
            int j = random(0, i + 1);
            std::swap(copy[static_cast<size_t>(i)], copy[static_cast<size_t>(j)]);
        }
        return copy;
    }
};

}  // namespace match
