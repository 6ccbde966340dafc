#include "classic/ChaalDie.h"

#include <array>

namespace classic {

using match::RandomRange;

namespace {

constexpr int FULL_RANK = 110;
constexpr int FREE_SIX_CEILING = 10;  // a free-six draw of 0..10 is a six
constexpr int RANK_STEP_PER_YARD_TOKEN = 3;
constexpr int CAPTURE_HUNT_RANGE = 100;
constexpr int CAPTURE_HUNT_EVERY = 6;  // a hunt draw that is a multiple of this looks for a capture

}  // namespace

void ChaalDie::StartTurn() {
    bSIXgenforturn = false;
    iSIXgenInYouTun = 2;
}

int ChaalDie::ForcedSixAfter(int iYardCount) {
    switch (iYardCount) {
        case 0: return 6;
        case 1: return 5;
        case 2:
        case 3: return 4;
        default: return 3;
    }
}

int ChaalDie::DrawWithYard(int iYardCount, const RandomRange& random) {
    // iRandomMaxRank stays congruent to 2 mod 3 and above 11 before a shrink by at most 12,
    // so the draw range never becomes empty.
    int r = random(0, iRandomMaxRank);
    if (r <= FREE_SIX_CEILING || iRandomMaxRank <= FREE_SIX_CEILING + 1) {
        iRandomMaxRank = FULL_RANK;
        return 6;
    }
    int v = random(1, 7);
    if (v == 6) {
        iRandomMaxRank = FULL_RANK;
    } else {
        iRandomMaxRank -= RANK_STEP_PER_YARD_TOKEN * iYardCount;
    }
    return v;
}

int ChaalDie::BuildUpChaalNumber(int iYardCount, const CanCaptureWith& canCaptureWith, const RandomRange& random) {
    iForceToGetSIX -= 1;
    int v = iYardCount == 0 ? random(1, 7) : DrawWithYard(iYardCount, random);

    int c = random(0, CAPTURE_HUNT_RANGE);
    if (v != 6 && c % CAPTURE_HUNT_EVERY == 0) {
        std::array<int, 5> listKillMoves{};
        int iKillMoves = 0;
        for (int m = 1; m <= 5; ++m) {
            if (canCaptureWith && canCaptureWith(m)) {
                listKillMoves[static_cast<size_t>(iKillMoves++)] = m;
            }
        }
        if (iKillMoves > 0) {
            v = listKillMoves[static_cast<size_t>(random(0, iKillMoves))];
        }
    }

    if (v == 6 || iForceToGetSIX <= 0) {
        iForceToGetSIX = ForcedSixAfter(iYardCount);
        v = 6;
    }
    if (v == 6 && bSIXgenforturn) {
        v = random(1, 6);
    }
    if (v == 6) {
        iSIXgenInYouTun -= 1;
        if (iSIXgenInYouTun < 1) {
            bSIXgenforturn = true;
        }
    }
    return v;
}

}  // namespace classic
