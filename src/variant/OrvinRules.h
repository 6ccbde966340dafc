// The rules of the Orvin variant that do not depend on time or widgets: the throw (1, 2, 3, 4
// or 8), which throws move a token, the walk of a seat's last token around the inner ring, the
// extra throw, step and walk-home times, and the computer's choice of token. Plain functions
// over a token's place; chance comes from outside.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "match/RandomRange.h"

namespace variant {

// Where a token is: iPos is the index of the next square on its path list (element 0 is the
// waiting place), so the token stands on path position iPos - 1.
struct OrvinPlace {
    int iPos = 1;
    bool isReadyToStart = true;  // at its waiting place
    bool isOnWay = false;        // on the board
    bool isFinish = false;       // on the centre
};

// How a movable token's move would end, for the computer's choice.
struct OrvinCandidate {
    bool isCapture = false;      // lands on an unsafe square holding another colour
    bool isWaiting = false;      // still at its waiting place
    bool isSafeLanding = false;  // lands on a safe square
    bool isExposed = false;      // stands on a square that is not safe
};

class OrvinRules {
public:
    // The faces of the throw; entry 0 is never drawn, so 1: 1/9, 2: 3/9, 3: 3/9, 4: 1/9, 8: 1/9.
    static constexpr std::array<int, 10> arrDaiNumber = {1, 2, 3, 4, 3, 2, 8, 2, 3, 1};
    static constexpr int FINISH_INDEX = 25;   // iPos of a token on the centre
    static constexpr int iLoopingIndex = 16;  // where a seat's last token re-enters the inner ring
    static constexpr int TOKENS_PER_SEAT = 4;
    // The dice panel's sentence on how the throw treats a player whose tokens wait.
    static constexpr const char* HELP_TEXT =
        "This die favours no one: whoever throws, and however long their tokens have waited, a throw is a 2 or a 3 "
        "six times in nine, and a 1, a 4 or an 8 (the throws that bring a waiting token in) one time in nine each.";

    static int BuildUpChaalNumber(const match::RandomRange& random);
    // A waiting token leaves with a 1, a 4 or an 8.
    static bool IsLeavingThrow(int n) { return n == 1 || n == 4 || n == 8; }
    // After a move, a 4 or an 8 gives the seat another throw (as does a capture).
    static bool IsExtraThrow(int n) { return n == 4 || n == 8; }
    // Whether a throw of n moves the token; iFinishedInSeat counts the seat's tokens on the centre.
    static bool IsCanBeMove(const OrvinPlace& place, int n, int iFinishedInSeat);
    // The loop rule, applied before the first step and after every step of a move of n that
    // started at iStart: a seat's last token on position 23 with steps to come turns back to
    // position 16 unless the move was to end exactly on the centre.
    static int ApplyLoop(int iPos, int iStart, int n, int iStepsLeft, bool isLastToken);
    // The path positions a move of n steps from iPos stands on after each step, in order.
    static std::vector<int> Walk(int iPos, int n, bool isLastToken);
    // Seconds per square: 0.2, or 0.15 for a throw of 8.
    static float StepSeconds(int n) { return n == 8 ? 0.15f : 0.2f; }
    // The whole walk home of a token captured with index iPos: 0.5, 0.7, 1.0 or 1.2 s.
    static float HomeWalkSeconds(int iPos);
    // The computer's pick among the movable tokens (index into the list): a capture or a waiting
    // token (a coin flip when both are there), else a safe landing, else an exposed token, else
    // any. The first token of the chosen group; -1 for an empty list.
    static int Choose(std::span<const OrvinCandidate> listMovable, const match::RandomRange& random);
};

}  // namespace variant
