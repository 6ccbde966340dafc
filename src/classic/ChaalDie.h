// The seat's die. It is not fair: at most two sixes per turn, a six within a bounded number of
// rolls, a free-six chance that grows while tokens wait in the yard, and now and then a value
// steered towards a capture. Plain state and one draw per roll; chance comes from outside.
#pragma once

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
    int BuildUpChaalNumber(int iYardCount, const CanCaptureWith& canCaptureWith, const match::RandomRange& random);

    // Rolls before the next forced six after a six came with iYardCount tokens in the yard.
    static int ForcedSixAfter(int iYardCount);

private:
    int DrawWithYard(int iYardCount, const match::RandomRange& random);
};

}  // namespace classic
