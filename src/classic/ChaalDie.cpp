/*
 * Restores the per-turn allowance of sixes and picks the countdown to the next forced six.
 */
#include "classic/ChaalDie.h"

namespace classic {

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

}  // namespace classic
