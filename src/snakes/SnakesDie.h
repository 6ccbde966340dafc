// The Snakes and Ladders die. While the seat's token waits at the entry point it leans towards
// the 1 that lets the token in: each roll that is not a 1 narrows the range of a free-1 draw,
// so a waiting token gets its 1 by its thirteenth roll at the latest. Plain state; chance
// comes from outside.
#pragma once

#include "match/RandomRange.h"

namespace snakes {

class SnakesDie {
public:
    // How this die helps a player whose token waits, as the dice panel tells it.
    static constexpr const char* HELP_TEXT =
        "This die helps a token waiting to come in: each roll that is not a 1 makes the 1 likelier, "
        "and the 1 comes by the thirteenth roll at the latest.";

    static constexpr int FULL_RANK = 70;      // the free-1 range after a 1
    static constexpr int FREE_ONE_LIMIT = 10;  // a draw of 0..10 in the range is a 1
    static constexpr int SHRINK_PER_WAITING = 5;

    // Range of the free-1 draw; it keeps its value between turns and is not touched while the
    // token is on the board.
    int iRandomMaxRank = FULL_RANK;

    // BuildUpChaalNumber: the next value, 1 to 6, for a seat with iWaiting tokens at the entry
    // point. random(a, b) is uniform in [a, b).
    int BuildUpChaalNumber(int iWaiting, const match::RandomRange& random);
};

}  // namespace snakes
