/*
 * Turns a roll into the steps a token walks, and a captured token's place into the timing of its
 * walk home.
 */
#include "classic/GotuRules.h"

#include "classic/ClassicBoard.h"

namespace classic {

int GotuRules::StepsFor(const GotuPlace& gotu, int m) {
    if (gotu.isFinish) {
        return 0;
    }
    if (gotu.isReadyToStart) {
        return m == 6 ? 1 : 0;
    }
    return IsCanBeMove(gotu, m) ? m : 0;
}

bool GotuRules::IsCaptureSquare(int iSquare) {
    return ClassicBoard::IsOnBoard(iSquare) && !ClassicBoard::IsSafeTile(iSquare);
}

float GotuRules::BackToHomeWalkTime(int iPos) {
    if (iPos < 4) return 0.5f;
    if (iPos < 8) return 0.7f;
    if (iPos < 12) return 1.0f;
    return 1.2f;
}

float GotuRules::BackToHomeStepTime(int iPos) {
    // Place 10 walks home in 1.0 s, ten steps of 0.1 s; places below 1 would divide by zero or
    // less.
    return iPos < 1 ? 0.0f : BackToHomeWalkTime(iPos) / static_cast<float>(iPos);
}

}  // namespace classic
