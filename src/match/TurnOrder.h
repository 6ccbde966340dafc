// Who plays next: the turn passes along the seat list, wrapping around and skipping seats whose
// tokens are all home, and who starts a two-seat match. Plain rules over the seats' finished
// flags; no engine.
#pragma once

#include <algorithm>
#include <string>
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

    // Refills listFinished with whether each seat has all its tokens home, in seat order, and
    // returns it: one list kept turn after turn instead of a new one every turn.
    template <class Seat>
    static const std::vector<bool>& FinishedFlags(const std::vector<Seat*>& listSeats, std::vector<bool>& listFinished) {
        listFinished.clear();
        for (const Seat* seat : listSeats) listFinished.push_back(seat->bIsFullFinish);
        return listFinished;
    }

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

    // Takes the seat named `name` out of the seat list and says whether it held the turn. A seat
    // removed before the one in turn moves iPlayerIndex back one place, so the seat after it is
    // not skipped when the turn passes. Returns nullptr (nothing changed) for an unknown name.
    template <class Seat>
    static Seat* RemoveSeat(std::vector<Seat*>& listSeats, const std::string& name, const Seat* selected,
                            int& iPlayerIndex, bool& isInTurn) {
        auto it = std::find_if(listSeats.begin(), listSeats.end(),
                               [&](const Seat* seat) { return seat->PlayerName == name; });
        if (it == listSeats.end()) return nullptr;
        Seat* seat = *it;
        const int iRemoved = static_cast<int>(it - listSeats.begin());
        listSeats.erase(it);
        isInTurn = seat == selected;
        if (!isInTurn && iRemoved < iPlayerIndex) iPlayerIndex -= 1;
        return seat;
    }
};

}  // namespace match
