/*
 * Decides whether a roll may be played and where it takes the token. IsCanBeMove has to be asked
 * first, since Plan does not reject an overshoot. Plan then follows the links of one board, which
 * OfType copies from the Constants tables.
 */
#include "snakes/SnakesMoveRules.h"

#include <array>

#include "snakes/SnakesBoard.h"
#include "storage/Constants.h"

namespace snakes {

namespace {

int LinkFrom(const std::map<int, int>& links, int iSquare) {
    auto it = links.find(iSquare);
    return it == links.end() ? 0 : it->second;
}

}  // namespace

const BoardLinks& BoardLinks::OfType(int iType) {
    using storage::Constants;
    // Filled on the first call, which must come after the Constants tables are built, or at()
    // throws.
    static const std::array<BoardLinks, Constants::MAX_TYPE_OF_SL> boards = [] {
        std::array<BoardLinks, Constants::MAX_TYPE_OF_SL> all;
        for (size_t i = 0; i < all.size(); ++i) {
            all[i].dicSnakes = Constants::listDicSnakeHeadToTailIndex.at(i);
            all[i].dicLadders = Constants::listDicLadderHeadToTailIndex.at(i);
        }
        return all;
    }();
    static const BoardLinks none;
    return iType >= 0 && iType < Constants::MAX_TYPE_OF_SL ? boards[static_cast<size_t>(iType)] : none;
}

bool SnakesMoveRules::IsCanBeMove(const GotuPlace& gotu, int moveBy) {
    if (gotu.isFinish || moveBy < 1) return false;
    if (gotu.isReadyToStart) return moveBy == 1;
    // iPos is one ahead of the token's square: on 97 it is 98, so a 3 gives 101 and fits, a 4
    // gives 102 and does not.
    return gotu.isOnWay && moveBy + gotu.iPos <= PLACE_COUNT;
}

MovePlan SnakesMoveRules::Plan(const BoardLinks& board, int iFrom, int moveBy) {
    MovePlan plan;
    plan.iLanding = iFrom + moveBy;
    plan.iFinal = plan.iLanding;
    if (plan.iLanding >= SnakesBoard::FINAL_SQUARE) {
        plan.end = MoveEnd::Finish;
        return plan;
    }
    if (int iTail = LinkFrom(board.dicSnakes, plan.iFinal); iTail != 0) {
        plan.iSnakeTail = iTail;
        plan.iFinal = iTail;
        plan.end = MoveEnd::Snake;
    }
    // Looks up iFinal, not iLanding, so a ladder at a snake's tail is climbed too; end then reads
    // Ladder while iSnakeTail stays set.
    if (int iTop = LinkFrom(board.dicLadders, plan.iFinal); iTop != 0) {
        plan.iLadderTop = iTop;
        plan.iFinal = iTop;
        plan.end = MoveEnd::Ladder;
    }
    return plan;
}

}  // namespace snakes
