/*
 * Rolls evenly unless a token waits, when a draw from a shrinking range can force the 1.
 */
#include "snakes/SnakesDie.h"

namespace snakes {

int SnakesDie::BuildUpChaalNumber(int iWaiting, const match::RandomRange& random) {
    if (iWaiting <= 0) return random(1, 7);
    const int a = SHRINK_PER_WAITING * iWaiting;
    const int r = random(0, iRandomMaxRank);
    if (r > FREE_ONE_LIMIT) {
        const int d = random(1, 7);
        if (d != 1) {
            iRandomMaxRank -= a;
            return d;
        }
    }
    // Reached by a forced or a natural 1; both restore the full range.
    iRandomMaxRank = FULL_RANK;
    return 1;
}

}  // namespace snakes
