// Where a Snakes and Ladders token may go: entering with a 1, the exact finish on square 100,
// and the square a move ends on after a snake or a ladder. Plain rules over SnakesBoard; the
// token script asks them and animates what they say.
#pragma once

#include <map>

namespace snakes {

// A token's place: iPos is the index in its 101-entry place list of the next square it steps
// onto (entry 0 is its waiting place at the entry point, entries 1..100 squares 1..100), so
// it stands on square iPos - 1.
struct GotuPlace {
    int iPos = 1;
    bool isReadyToStart = true;  // waits at the entry point
    bool isOnWay = false;        // on the board
    bool isFinish = false;       // reached square 100
};

enum class MoveEnd { Plain, Snake, Ladder, Finish };

struct MovePlan {
    int iLanding = 0;  // the square the steps reach
    int iFinal = 0;    // the square the token rests on after a snake or a ladder
    MoveEnd end = MoveEnd::Plain;
    int iSnakeTail = 0;  // the tail the token slides down to from iLanding; 0 without a snake
    int iLadderTop = 0;  // the top it then climbs to (from iLanding or the tail); 0 without a ladder
};

// The snakes (head -> tail) and ladders (foot -> top) of one board.
struct BoardLinks {
    std::map<int, int> dicSnakes;
    std::map<int, int> dicLadders;

    // The links of board type iType; none for a type outside the three.
    static const BoardLinks& OfType(int iType);
};

class SnakesMoveRules {
public:
    static constexpr int PLACE_COUNT = 101;  // waiting place + 100 squares

    // IsCanBeMove: a waiting token moves only with a 1; a token on the board only when it
    // does not overshoot square 100.
    static bool IsCanBeMove(const GotuPlace& gotu, int moveBy);
    // Squares a token on square iFrom (0 at the entry point) walks for a roll of moveBy, and
    // where it ends on the board. A snake's tail is never a ladder foot on our boards, but a
    // tail that were one would climb as well: slide, then climb.
    static MovePlan Plan(const BoardLinks& board, int iFrom, int moveBy);
    static MovePlan Plan(int iType, int iFrom, int moveBy) { return Plan(BoardLinks::OfType(iType), iFrom, moveBy); }
};

}  // namespace snakes
