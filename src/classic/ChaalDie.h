// The seat's die. It is not fair: at most two sixes per turn, a six within a bounded number of
// rolls, a free-six chance that grows while tokens wait in the yard, and now and then a value
// steered towards a capture. Plain state and one draw per roll; chance comes from outside.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "match/RandomRange.h"

namespace classic {

class ChaalDie {
public:
    // How this die helps a player whose tokens wait, as the dice panel tells it.
    static constexpr const char* HELP_TEXT =
        "This die helps tokens out of the yard: the more of yours wait there, the likelier a six, "
        "and a six is given after at most three to six rolls without one (never more than two in "
        "one turn).";

    // Whether some token of the seat on the board (not home) would capture with a move of m.
    // The die takes any callable of this shape (and any of RandomRange's for its draws): it
    // rolls some 800 times a match, so neither goes through a std::function on that path.
    using CanCaptureWith = std::function<bool(int m)>;

    // Two sixes have already come in this turn: the next six turns into 1 to 5.
    bool bSIXgenforturn = false;
    // Sixes still allowed in this turn.
    int iSIXgenInYouTun = 2;
    // Range of the free-six draw; a draw of 0..10 in it is a six. Shrinks by 3 per yard token
    // after each roll that gives no six; restored by a drawn six.
    int iRandomMaxRank = 110;
    // Rolls left before a six is forced; every six resets it by the yard count at that roll.
    int iForceToGetSIX = 2;

    // A new turn (not an extra roll): only the six cap starts over.
    void StartTurn();

    // The next die value, 1 to 6, for a seat with iYardCount tokens (0..4) in the yard.
    template <class CanCapture, class Random>
    int BuildUpChaalNumber(int iYardCount, const CanCapture& canCaptureWith, const Random& random);

    // Rolls before the next forced six after a six came with iYardCount tokens in the yard.
    static int ForcedSixAfter(int iYardCount);

private:
    static constexpr int FULL_RANK = 110;
    static constexpr int FREE_SIX_CEILING = 10;  // a free-six draw of 0..10 is a six
    static constexpr int RANK_STEP_PER_YARD_TOKEN = 3;
    static constexpr int CAPTURE_HUNT_RANGE = 100;
    static constexpr int CAPTURE_HUNT_EVERY = 6;  // a hunt draw that is a multiple of this looks for a capture

    template <class Random>
    int DrawWithYard(int iYardCount, const Random& random);
};

template <class Random>
int ChaalDie::DrawWithYard(int iYardCount, const Random& random) {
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

template <class CanCapture, class Random>
int ChaalDie::BuildUpChaalNumber(int iYardCount, const CanCapture& canCaptureWith, const Random& random) {
    iForceToGetSIX -= 1;
    int v = iYardCount == 0 ? random(1, 7) : DrawWithYard(iYardCount, random);

    int c = random(0, CAPTURE_HUNT_RANGE);
    if (v != 6 && c % CAPTURE_HUNT_EVERY == 0) {
        std::array<int, 5> listKillMoves{};
        int iKillMoves = 0;
        for (int m = 1; m <= 5; ++m) {
            if (canCaptureWith(m)) {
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
