// Where a Snakes and Ladders token may go: entering with a 1, the exact finish on square 100,
// and the square a move ends on after a snake or a ladder. Plain rules over SnakesBoard; the
// token script asks them and animates what they say.
#pragma once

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
};

class SnakesMoveRules {
public:
    static constexpr int PLACE_COUNT = 101;  // waiting place + 100 squares

    // IsCanBeMove: a waiting token moves only with a 1; a token on the board only when it
    // does not overshoot square 100.
    static bool IsCanBeMove(const GotuPlace& gotu, int moveBy);
    // Squares a token on square iFrom (0 at the entry point) walks for a roll of moveBy, and
    // where it ends on board type iType. A snake's tail is never a ladder foot on our boards,
    // but a tail that were one would climb as well.
    static MovePlan Plan(int iType, int iFrom, int moveBy);
};

}  // namespace snakes
