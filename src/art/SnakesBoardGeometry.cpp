/*
 * Turns square numbers and board links into points on a board picture. Both link functions start
 * from SnakesSquareCentre for the two ends, then use the direction at right angles to the line
 * between them to place points sideways. Lengths scale with the cell, so a link keeps its shape at
 * any picture size.
 */
#include "art/SnakesBoardGeometry.h"

#include <algorithm>
#include <cmath>

namespace art {

Point SnakesSquareCentre(int iSquare, double fBoardSize) {
    const core::GridCell cell = core::SnakesSquareCell(iSquare);
    const double fCell = fBoardSize / core::SL_GRID_SIZE;
    return Point{(cell.iColumn + 0.5) * fCell, (cell.iRow + 0.5) * fCell};
}

std::vector<Point> SnakeSpine(core::BoardLink snake, double fBoardSize) {
    const Point head = SnakesSquareCentre(snake.iFrom, fBoardSize);
    const Point tail = SnakesSquareCentre(snake.iTo, fBoardSize);
    const double dx = tail.x - head.x, dy = tail.y - head.y;
    const double length = std::hypot(dx, dy);
    // Unit vector at right angles to the body. A link of zero length gets a zero vector instead of
    // a division by zero.
    const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
    const double fCell = fBoardSize / core::SL_GRID_SIZE;
    // The body swings from side to side: about one wave per two squares of length, with the
    // swing fading out at both ends so head and tail sit on their square centres.
    const double waves = std::max(1.0, std::round(length / (fCell * 2.2)));
    const double amplitude = fCell * 0.42;
    const double phase = (snake.iFrom % 2 == 0) ? 1.0 : -1.0;
    const int samples = 64;
    std::vector<Point> spine;
    spine.reserve(samples + 1);
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double envelope = std::sin(t * M_PI);
        // `waves` counts half swings: a snake 540 long on 108-unit cells gives round(2.27) = 2,
        // one bow to each side.
        const double swing = phase * amplitude * envelope * std::sin(t * waves * M_PI);
        spine.push_back(Point{head.x + dx * t + nx * swing, head.y + dy * t + ny * swing});
    }
    return spine;
}

LadderRails LadderGeometry(core::BoardLink ladder, double fBoardSize) {
    const Point foot = SnakesSquareCentre(ladder.iFrom, fBoardSize);
    const Point top = SnakesSquareCentre(ladder.iTo, fBoardSize);
    const double dx = top.x - foot.x, dy = top.y - foot.y;
    const double length = std::hypot(dx, dy);
    const double half = fBoardSize / core::SL_GRID_SIZE * 0.24;  // half the ladder's width
    // With no direction to follow, the rails are set apart horizontally so the ladder keeps its
    // width.
    const double nx = length > 0 ? -dy / length * half : half;
    const double ny = length > 0 ? dx / length * half : 0;
    return LadderRails{Point{foot.x + nx, foot.y + ny}, Point{top.x + nx, top.y + ny},
                       Point{foot.x - nx, foot.y - ny}, Point{top.x - nx, top.y - ny}};
}

}  // namespace art
