#include "classic/ChaalDie.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace classic {

using match::RandomRange;
namespace {

// Hands out scripted draws in order and checks each lies in the range asked for.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::deque<int> draws) : listDraws(std::move(draws)) {}
    RandomRange Range() {
        return [this](int a, int b) {
            EXPECT_FALSE(listDraws.empty()) << "unexpected draw [" << a << ", " << b << ")";
            if (listDraws.empty()) return a;
            int v = listDraws.front();
            listDraws.pop_front();
            EXPECT_GE(v, a);
            EXPECT_LT(v, b);
            return v;
        };
    }
    bool IsSpent() const { return listDraws.empty(); }

private:
    std::deque<int> listDraws;
};

RandomRange Seeded(std::mt19937& engine) {
    return [&engine](int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(engine); };
}

const ChaalDie::CanCaptureWith NO_CAPTURE = [](int) { return false; };

TEST(ChaalDieTests, ScriptedDrawsFollowTheRules) {
    struct Row {
        const char* what;
        int iYard;
        std::deque<int> draws;
        int iExpected;
        int iRankAfter;
        int iForceAfter;
    };
    const Row rows[] = {
        // no yard token: plain 1..6, then the hunt draw (not a multiple of 6)
        {"open board", 0, {3, 1}, 3, 110, 1},
        // yard: free-six draw r <= 10 gives a six and restores the range
        {"free six", 2, {10, 1}, 6, 110, 4},
        // yard: r > 10, ordinary draw 4, range shrinks by 3 per yard token
        {"no six shrinks range", 3, {11, 4, 1}, 4, 101, 1},
        // yard: ordinary six restores the range
        {"ordinary six", 1, {50, 6, 1}, 6, 110, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ChaalDie die;
        ScriptedRandom random(row.draws);
        EXPECT_EQ(die.BuildUpChaalNumber(row.iYard, NO_CAPTURE, random.Range()), row.iExpected);
        EXPECT_EQ(die.iRandomMaxRank, row.iRankAfter);
        EXPECT_EQ(die.iForceToGetSIX, row.iForceAfter);
        EXPECT_TRUE(random.IsSpent());
    }
}

TEST(ChaalDieTests, CaptureHuntSteersTowardsACapture) {
    ChaalDie die;
    // open board, draw 2, hunt draw 42 (multiple of 6): captures with 1 and 4, pick the second.
    ScriptedRandom random({2, 42, 1});
    auto canCapture = [](int m) { return m == 1 || m == 4; };
    EXPECT_EQ(die.BuildUpChaalNumber(0, canCapture, random.Range()), 4);
    EXPECT_TRUE(random.IsSpent());

    // A hunt draw that is no multiple of 6 leaves the value alone and asks for no capture.
    ChaalDie other;
    ScriptedRandom quiet({2, 43});
    EXPECT_EQ(other.BuildUpChaalNumber(0, [](int) { ADD_FAILURE(); return true; }, quiet.Range()), 2);
}

TEST(ChaalDieTests, TheHuntLeavesASixAloneAndReachesEveryValueUpToFive) {
    struct Row { const char* what; int iFace; int iCapturing; int iExpected; };
    const Row rows[] = {
        {"a six is never traded for a capture", 6, 3, 6},
        {"a capture five squares ahead", 2, 5, 5},
        {"a capture one square ahead", 4, 1, 1},
        {"no capture within five: the face stays", 3, 6, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ChaalDie die;
        die.iForceToGetSIX = 100;
        // Open board: the face, a hunt draw of 0 (a multiple of 6), then the pick among one capture.
        ScriptedRandom random({row.iFace, 0, 0});
        const int iCapturing = row.iCapturing;
        EXPECT_EQ(die.BuildUpChaalNumber(0, [iCapturing](int m) { return m == iCapturing; }, random.Range()),
                  row.iExpected);
    }
}

TEST(ChaalDieTests, TheSecondRollOfAMatchIsASixUnlessTheFirstWas) {
    ChaalDie die;
    ScriptedRandom random({50, 3, 1, 60, 2, 1});
    EXPECT_EQ(die.BuildUpChaalNumber(4, NO_CAPTURE, random.Range()), 3);
    EXPECT_EQ(die.BuildUpChaalNumber(4, NO_CAPTURE, random.Range()), 6) << "forced";
    EXPECT_EQ(die.iForceToGetSIX, 3);
    EXPECT_EQ(die.iRandomMaxRank, 86) << "a forced six does not restore the range";
}

TEST(ChaalDieTests, AThirdSixInOneTurnBecomesOneToFive) {
    ChaalDie die;
    die.StartTurn();
    ScriptedRandom random({6, 1, 6, 1, 6, 1, 4});
    EXPECT_EQ(die.BuildUpChaalNumber(0, NO_CAPTURE, random.Range()), 6);
    EXPECT_EQ(die.BuildUpChaalNumber(0, NO_CAPTURE, random.Range()), 6);
    EXPECT_TRUE(die.bSIXgenforturn);
    EXPECT_EQ(die.BuildUpChaalNumber(0, NO_CAPTURE, random.Range()), 4);
    EXPECT_EQ(die.iForceToGetSIX, 6) << "the capped six still resets the forced-six counter";
    die.StartTurn();
    EXPECT_FALSE(die.bSIXgenforturn);
    EXPECT_EQ(die.iSIXgenInYouTun, 2);
}

TEST(ChaalDieTests, ForcedSixSpacingByYardCount) {
    struct Row { int iYard; int iRolls; };
    for (Row row : {Row{0, 6}, Row{1, 5}, Row{2, 4}, Row{3, 4}, Row{4, 3}}) {
        EXPECT_EQ(ChaalDie::ForcedSixAfter(row.iYard), row.iRolls) << row.iYard;
    }
}

// Many seeded turns of a seat whose yard count follows the rolls (a six brings one token out,
// any other value now and then sends one back as if captured): the bounds on sixes hold for
// every seed. A six event is a roll that reset the forced-six counter, including a six the
// turn's cap turned down to 1..5.
TEST(ChaalDieTests, SixBoundsHoldOverManySeededRolls) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 engine(seed);
        RandomRange random = Seeded(engine);
        ChaalDie die;
        int iYard = 4;
        int iRollsSinceSix = 0;
        int iLimit = 2;  // the first six comes by the seat's second roll
        int iCounts[7] = {};
        for (int turn = 0; turn < 5000; ++turn) {
            die.StartTurn();
            int iSixesThisTurn = 0;
            bool isExtra = true;
            while (isExtra) {
                int iForceBefore = die.iForceToGetSIX;
                int v = die.BuildUpChaalNumber(iYard, NO_CAPTURE, random);
                ASSERT_GE(v, 1);
                ASSERT_LE(v, 6);
                ++iCounts[v];
                ++iRollsSinceSix;
                bool isSixEvent = die.iForceToGetSIX != iForceBefore - 1;
                if (isSixEvent) {
                    ASSERT_LE(iRollsSinceSix, iLimit) << "turn " << turn;
                    ASSERT_EQ(die.iForceToGetSIX, ChaalDie::ForcedSixAfter(iYard));
                    iLimit = ChaalDie::ForcedSixAfter(iYard);
                    iRollsSinceSix = 0;
                }
                if (v == 6) {
                    ++iSixesThisTurn;
                    if (iYard > 0) --iYard;
                } else if (iYard < 4 && std::uniform_int_distribution<int>(0, 9)(engine) == 0) {
                    ++iYard;
                }
                // A capture now and then also earns an extra roll.
                isExtra = v == 6 || std::uniform_int_distribution<int>(0, 19)(engine) == 0;
            }
            ASSERT_LE(iSixesThisTurn, 2) << "turn " << turn;
        }
        for (int v = 1; v <= 6; ++v) EXPECT_GT(iCounts[v], 0) << v;
    }
}

}  // namespace
}  // namespace classic
