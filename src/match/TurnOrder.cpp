/*
 * Picks the next seat and decides the match's end from the finished flags alone, keeping no state
 * between calls.
 */
#include "match/TurnOrder.h"

#include <algorithm>

namespace match {

int TurnOrder::NextIndex(const std::vector<bool>& listFinished, int iPlayerIndex, Advance advance) {
    int iCount = static_cast<int>(listFinished.size());
    // Without this return the skipping loop below would never find an unfinished seat and would
    // not end.
    if (iCount == 0 || std::all_of(listFinished.begin(), listFinished.end(), [](bool b) { return b; })) {
        return -1;
    }
    int i = iPlayerIndex;
    if (advance == Advance::Next) {
        ++i;
    }
    if (i >= iCount || i < 0) {
        i = 0;
    }
    while (listFinished[static_cast<size_t>(i)]) {
        i = (i + 1) % iCount;
    }
    return i;
}

bool TurnOrder::IsMatchOver(const std::vector<bool>& listFinished) {
    int iFinished = static_cast<int>(std::count(listFinished.begin(), listFinished.end(), true));
    // With four seats, three finished gives 3 >= 3: over. The signed cast makes an empty list
    // compare with -1.
    return iFinished >= static_cast<int>(listFinished.size()) - 1;
}

}  // namespace match
