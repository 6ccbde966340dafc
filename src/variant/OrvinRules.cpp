/*
 * Turns throws and token places into legal moves, square lists and the computer's pick, with no
 * state of its own. IsCanBeMove judges a throw by its total, while Walk goes square by square and
 * asks ApplyLoop before the first step and after each one. Chance enters only through the random
 * source passed in.
 */
#include "variant/OrvinRules.h"

#include "variant/OrvinBoard.h"

namespace variant {

int OrvinRules::BuildUpChaalNumber(const match::RandomRange& random) {
    // The upper bound is exclusive: random(1, 10) gives indexes 1 to 9, and an inclusive source
    // could read past the array.
    return arrDaiNumber[static_cast<size_t>(random(1, static_cast<int>(arrDaiNumber.size())))];
}

bool OrvinRules::IsCanBeMove(const OrvinPlace& place, int n, int iFinishedInSeat) {
    if (place.isFinish) return false;
    if (place.isReadyToStart) return IsLeavingThrow(n);
    if (!place.isOnWay) return false;
    // With three tokens home the last may overshoot, since ApplyLoop turns it back: from 22 a 4
    // makes 26 and is still allowed.
    return place.iPos + n <= FINISH_INDEX || iFinishedInSeat == TOKENS_PER_SEAT - 1;
}

int OrvinRules::ApplyLoop(int iPos, int iStart, int n, int iStepsLeft, bool isLastToken) {
    const bool isOnLastInnerSquare = iPos == OrvinBoard::INNER_LAST + 1;
    if (isLastToken && isOnLastInnerSquare && iStepsLeft > 0 && iStart + n != FINISH_INDEX) return iLoopingIndex;
    return iPos;
}

std::vector<int> OrvinRules::Walk(int iPos, int n, bool isLastToken) {
    std::vector<int> listPositions;
    const int iStart = iPos;
    iPos = ApplyLoop(iPos, iStart, n, n, isLastToken);
    for (int step = 0; step < n && iPos <= FINISH_INDEX - 1; ++step) {
        listPositions.push_back(iPos);
        // For a last token at 22 throwing 4, the index reaches 24 with two steps left and becomes
        // 16, so the list is 22, 23, 16, 17.
        iPos = ApplyLoop(iPos + 1, iStart, n, n - step - 1, isLastToken);
    }
    return listPositions;
}

float OrvinRules::HomeWalkSeconds(int iPos) {
    if (iPos < 4) return 0.5f;
    if (iPos < 8) return 0.7f;
    if (iPos < 12) return 1.0f;
    return 1.2f;
}

int OrvinRules::Choose(std::span<const OrvinCandidate> listMovable, const match::RandomRange& random) {
    if (listMovable.empty()) return -1;
    // Each token falls into the first group that fits it.
    std::array<int, 4> arrFirst = {-1, -1, -1, -1};  // capture, waiting, safe landing, exposed
    for (int i = 0; i < static_cast<int>(listMovable.size()); ++i) {
        const OrvinCandidate& c = listMovable[static_cast<size_t>(i)];
        // The order of the tests is the priority: a waiting token that would capture counts as a
        // capture.
        const int iGroup = c.isCapture ? 0 : c.isWaiting ? 1 : c.isSafeLanding ? 2 : c.isExposed ? 3 : -1;
        if (iGroup >= 0 && arrFirst[static_cast<size_t>(iGroup)] < 0) arrFirst[static_cast<size_t>(iGroup)] = i;
    }
    if (arrFirst[0] >= 0 && arrFirst[1] >= 0) return random(0, 2) == 0 ? arrFirst[0] : arrFirst[1];
    for (int iFirst : arrFirst) {
        if (iFirst >= 0) return iFirst;
    }
    return random(0, static_cast<int>(listMovable.size()));
}

}  // namespace variant
