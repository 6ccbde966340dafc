// The move tests of one token, on its 58-entry place list (entry 0 its yard slot, entries 1..57
// its colour path). Plain rules: the token script and the computer player ask them; no engine.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "classic/ClassicBoard.h"

namespace classic {

// Whether a square holds a token whose name differs from the given one (tokens are named by
// their seat's colour, so a different name is an opponent). The move tests take any callable
// of this shape; the alias serves callers that keep one.
using OpponentOn = std::function<bool(int iSquare, std::string_view gotuName)>;

struct GotuPlace {
    std::string_view name;       // the token's colour name: "red", "green", "yellow", "blue"
    std::span<const int> path;   // the colour path, 57 squares
    int iPos = 1;                // 1 the yard, 2 the start square, 58 the final home square
    bool isReadyToStart = true;  // in the yard
    bool isOnWay = false;        // on the board
    bool isFinish = false;       // home; never moves again
};

class GotuRules {
public:
    static constexpr int YARD_POS = 1;
    static constexpr int START_POS = 2;
    static constexpr int HOME_POS = 58;

    // Index in the place list that a move of m would reach.
    static int TargetIndex(const GotuPlace& gotu, int m) { return gotu.iPos - 1 + m; }
    // The board square at a place-list index; 0 for the yard slot or beyond home.
    static int SquareAt(const GotuPlace& gotu, int iIndex);

    // Leaving the yard takes a six; on the board the final home square must be reached exactly.
    static bool IsCanBeMove(const GotuPlace& gotu, int m);
    // The move would land on a square that is not safe and holds an opponent. A yard token
    // looks m - 1 places past its start square, although entering only reaches the start.
    // The computer asks this for every token on every roll, so the query is taken as it comes
    // (no std::function on that path).
    template <class Query>
    static bool IsKillToOther(const GotuPlace& gotu, int m, const Query& opponentOn) {
        int iSquare = KillSquare(gotu, m);
        return iSquare != 0 && opponentOn(iSquare, gotu.name);
    }
    // The square a move of m would capture on if opponents stand there: on the board, not
    // safe, not past home; 0 when no capture is possible.
    static int KillSquare(const GotuPlace& gotu, int m);
    static bool IsCanBeOpen(const GotuPlace& gotu) { return gotu.isReadyToStart; }
    static bool IsCanBeSafe(const GotuPlace& gotu, int m);
    // The move would reach index 58 or beyond; never true for a token that may move by m.
    static bool IsCanBeLal(const GotuPlace& gotu, int m) { return m >= 1 && TargetIndex(gotu, m) >= HOME_POS; }
    // The token's own square is not safe (asked of tokens on the board).
    static bool IsNotSafe(const GotuPlace& gotu);

    // Steps a move of m walks: one out of the yard, else m; 0 when the move is not allowed.
    static int StepsFor(const GotuPlace& gotu, int m);
    // Whether landing on a square captures the opponents standing there.
    static bool IsCaptureSquare(int iSquare);
    // Time of each backward step of a captured token that stood at place iPos: the whole walk
    // home takes 0.5 s near the start and up to 1.2 s from far along. Seconds.
    static float BackToHomeStepTime(int iPos);
    static float BackToHomeWalkTime(int iPos);
};

// Asked for every token on every roll, so they are defined here, where callers can inline them.
inline int GotuRules::SquareAt(const GotuPlace& gotu, int iIndex) {
    if (iIndex < 1 || iIndex > static_cast<int>(gotu.path.size())) {
        return 0;
    }
    return gotu.path[static_cast<size_t>(iIndex - 1)];
}

inline bool GotuRules::IsCanBeMove(const GotuPlace& gotu, int m) {
    if (m < 1 || gotu.isFinish) {
        return false;
    }
    if (gotu.isReadyToStart) {
        return m == 6;
    }
    return gotu.isOnWay && gotu.iPos + m <= HOME_POS;
}

inline int GotuRules::KillSquare(const GotuPlace& gotu, int m) {
    if (m < 1) {
        return 0;
    }
    int t = TargetIndex(gotu, m);
    if (t > HOME_POS - 1) {
        return 0;
    }
    int iSquare = SquareAt(gotu, t);
    return iSquare != 0 && !ClassicBoard::IsSafeTile(iSquare) ? iSquare : 0;
}

inline bool GotuRules::IsCanBeSafe(const GotuPlace& gotu, int m) {
    if (m < 1) {
        return false;
    }
    int iSquare = SquareAt(gotu, TargetIndex(gotu, m));
    return iSquare != 0 && ClassicBoard::IsSafeTile(iSquare);
}

inline bool GotuRules::IsNotSafe(const GotuPlace& gotu) {
    int iSquare = SquareAt(gotu, gotu.iPos - 1);
    return !ClassicBoard::IsSafeTile(iSquare);
}

}  // namespace classic
