// Inside the art module (and its tests): where the painted Snakes and Ladders boards put
// squares, snakes and ladders, in UI units of a board picture of a given size. Read from
// core/SnakeLadderTables.h so that picture and rules agree. No cairo here.
#pragma once

#include <vector>

#include "core/SnakeLadderTables.h"

namespace art {

struct Point {
    double x = 0;  // UI units from the picture's left edge
    double y = 0;  // UI units from the picture's top edge
};

// Centre of square iSquare (1 .. 100) on a board picture fBoardSize units wide.
Point SnakesSquareCentre(int iSquare, double fBoardSize);

// The snake's spine from its head (first point, centre of the head square) to the tip of its
// tail (last point, centre of the tail square).
std::vector<Point> SnakeSpine(core::BoardLink snake, double fBoardSize);

// The two rails of a ladder; each runs from the foot square's side to the top square's side,
// and their midpoints at both ends are the centres of those squares.
struct LadderRails {
    Point footLeft, topLeft, footRight, topRight;
};
LadderRails LadderGeometry(core::BoardLink ladder, double fBoardSize);

}  // namespace art
