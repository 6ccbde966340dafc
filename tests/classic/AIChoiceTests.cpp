#include "classic/AIChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BoardOccupancy.h"

namespace classic {

using match::RandomRange;
namespace {

using fixture::BoardOccupancy;
using fixture::TokenAt;

// The candidate a token makes for die value v, from the real move tests.
AICandidate CandidateFor(const GotuPlace& gotu, int v, const BoardOccupancy& board) {
    AICandidate candidate;
    candidate.isKillToOther = GotuRules::IsKillToOther(gotu, v, board.Query());
    candidate.isCanBeOpen = GotuRules::IsCanBeOpen(gotu);
    candidate.isCanBeSafe = GotuRules::IsCanBeSafe(gotu, v);
    candidate.isCanBeLal = GotuRules::IsCanBeLal(gotu, v);
    candidate.isNotSafe = GotuRules::IsNotSafe(gotu);
    return candidate;
}

RandomRange Fixed(int v) {
    return [v](int a, int b) { return std::clamp(v, a, b - 1); };
}

TEST(AIChoiceTests, ClassesInPriorityOrder) {
    struct Row { AICandidate candidate; AIClass cls; };
    const Row rows[] = {
        {{true, true, true, true, true}, AIClass::Capture},
        {{false, true, true, true, true}, AIClass::Enter},
        {{false, false, true, true, true}, AIClass::Safe},
        {{false, false, false, true, true}, AIClass::Lal},
        {{false, false, false, false, true}, AIClass::Escape},
        {{}, AIClass::None},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AIChoice::Classify(row.candidate), row.cls) << static_cast<int>(row.cls);
    }
}

TEST(AIChoiceTests, CaptureAndEnterTieOnACoinFlip) {
    // Red rolls a six: token 0 at path position 3 (square 95) can capture on 22; token 1 is in the yard.
    BoardOccupancy board;
    board.Put(22, "green");
    std::vector<AICandidate> list = {CandidateFor(TokenAt("RedPlayer", "red", 5), 6, board),
                                     CandidateFor(TokenAt("RedPlayer", "red", 1), 6, board)};
    ASSERT_EQ(AIChoice::Classify(list[0]), AIClass::Capture);
    ASSERT_EQ(AIChoice::Classify(list[1]), AIClass::Enter);
    EXPECT_EQ(AIChoice::Choose(list, Fixed(0)), 0);
    EXPECT_EQ(AIChoice::Choose(list, Fixed(1)), 1);
}

TEST(AIChoiceTests, SafeAndTheFourthClassTieOnACoinFlip) {
    // No offered token lands in the fourth class on the board, so the candidates are made here.
    AICandidate safe;
    safe.isCanBeSafe = true;
    AICandidate fourth;
    fourth.isCanBeLal = true;
    AICandidate escape;
    escape.isNotSafe = true;
    const std::vector<AICandidate> list = {escape, safe, fourth};
    EXPECT_EQ(AIChoice::Choose(list, Fixed(0)), 1) << "0 picks the safe square";
    EXPECT_EQ(AIChoice::Choose(list, Fixed(1)), 2) << "1 picks the fourth class";
}

TEST(AIChoiceTests, PicksTheFirstTokenOfThePickedClass) {
    BoardOccupancy board;
    struct Row { const char* what; std::vector<int> positions; int v; int iExpected; };
    const Row rows[] = {
        // tokens on plain squares; only token 1 (path position 4 + 4 = 37, a star) lands safe
        {"one safe move", {4, 6, 12}, 4, 1},
        // tokens 1 and 2 both land on safe squares (37 and 24): the lower index moves
        {"two safe moves", {5, 7, 12}, 3, 1},
        // nothing safe or capturing: the first token on an unsafe square escapes
        {"escape", {3, 4}, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<AICandidate> list;
        for (int iPos : row.positions) list.push_back(CandidateFor(TokenAt("RedPlayer", "red", iPos), row.v, board));
        EXPECT_EQ(AIChoice::Choose(list, [](int, int) -> int {
                      ADD_FAILURE() << "no draw expected";
                      return 0;
                  }),
                  row.iExpected);
    }
}

TEST(AIChoiceTests, WithNoClassARandomTokenMoves) {
    // Both tokens stand on safe squares (92 and 37) and land on plain squares.
    BoardOccupancy board;
    std::vector<AICandidate> list = {CandidateFor(TokenAt("RedPlayer", "red", 2), 2, board),
                                     CandidateFor(TokenAt("RedPlayer", "red", 10), 2, board)};
    for (int iDraw : {0, 1}) {
        EXPECT_EQ(AIChoice::Choose(list, Fixed(iDraw)), iDraw);
    }
    EXPECT_EQ(AIChoice::Choose({}, Fixed(0)), -1);
}

}  // namespace
}  // namespace classic
