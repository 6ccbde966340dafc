#include "classic/GotuRules.h"

#include "classic/ClassicBoard.h"

namespace classic {

int GotuRules::SquareAt(const GotuPlace& gotu, int iIndex) {
    if (iIndex < 1 || iIndex > static_cast<int>(gotu.path.size())) {
        return 0;
    }
    return gotu.path[static_cast<size_t>(iIndex - 1)];
}

bool GotuRules::IsCanBeMove(const GotuPlace& gotu, int m) {
    if (m < 1 || gotu.isFinish) {
        return false;
    }
    if (gotu.isReadyToStart) {
        return m == 6;
    }
    return gotu.isOnWay && gotu.iPos + m <= HOME_POS;
}

int GotuRules::KillSquare(const GotuPlace& gotu, int m) {
    if (m < 1) {
        return 0;
    }
    int t = TargetIndex(gotu, m);
    if (t > HOME_POS - 1) {
        return 0;
    }
    int iSquare = SquareAt(gotu, t);
    return iSquare != 0 && !ClassicBoard::IsSafeTile(iSquare) ? iSquare : 0;
}

bool GotuRules::IsCanBeSafe(const GotuPlace& gotu, int m) {
    if (m < 1) {
        return false;
    }
    int iSquare = SquareAt(gotu, TargetIndex(gotu, m));
    return iSquare != 0 && ClassicBoard::IsSafeTile(iSquare);
}

bool GotuRules::IsNotSafe(const GotuPlace& gotu) {
    int iSquare = SquareAt(gotu, gotu.iPos - 1);
    return !ClassicBoard::IsSafeTile(iSquare);
}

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
    return iPos < 1 ? 0.0f : BackToHomeWalkTime(iPos) / static_cast<float>(iPos);
}

}  // namespace classic
