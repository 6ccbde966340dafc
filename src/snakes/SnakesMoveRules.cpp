#include "snakes/SnakesMoveRules.h"

#include "snakes/SnakesBoard.h"

namespace snakes {

bool SnakesMoveRules::IsCanBeMove(const GotuPlace& gotu, int moveBy) {
    if (gotu.isFinish || moveBy < 1) return false;
    if (gotu.isReadyToStart) return moveBy == 1;
    return gotu.isOnWay && moveBy + gotu.iPos <= PLACE_COUNT;
}

MovePlan SnakesMoveRules::Plan(int iType, int iFrom, int moveBy) {
    MovePlan plan;
    plan.iLanding = iFrom + moveBy;
    plan.iFinal = plan.iLanding;
    if (plan.iLanding >= SnakesBoard::FINAL_SQUARE) {
        plan.end = MoveEnd::Finish;
        return plan;
    }
    if (int iTail = SnakesBoard::SnakeTail(iType, plan.iFinal); iTail != 0) {
        plan.iFinal = iTail;
        plan.end = MoveEnd::Snake;
    }
    if (int iTop = SnakesBoard::LadderTop(iType, plan.iFinal); iTop != 0) {
        plan.iFinal = iTop;
        plan.end = MoveEnd::Ladder;
    }
    return plan;
}

}  // namespace snakes
