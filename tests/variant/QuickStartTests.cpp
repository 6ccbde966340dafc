// The Orvin quick start: which command lines start which match, and which are refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/Harness.h"
#include "storage/Settings.h"
#include "variant/QuickStart.h"

namespace variant {
namespace {

// Runs a table of command lines through ApplyQuickStart and checks the verdict for each, whether
// TakeQuickStartMatch then reports a match, and whether an error text was written. Rows that end
// in Ready are also compared with the seats and AI flag left in the Settings singleton. The rows
// share one harness and one Settings object, so a row runs on top of whatever earlier rows stored.
TEST(OrvinQuickStartTests, SeatsFromTheCommandLine) {
    platform::Harness harness;
    struct Row {
        std::vector<std::string> args;
        QuickStartResult result;
        std::vector<std::string> seats;  // when Ready
        bool isAiMode;
    };
    // The human's seat comes first and computers follow, so Green with 3 computers expects Green,
    // Blue, Red, Yellow. Four seats are the ceiling: one human plus 4 computers makes five and is
    // refused, as is --computer-only 5.
    const std::vector<Row> rows = {
        {{"--match", "variant", "--players", "Yellow,red"}, QuickStartResult::Ready, {"YellowPlayer", "RedPlayer"}, false},
        {{"--match", "variant", "--human", "Yellow", "--computer", "1"}, QuickStartResult::Ready,
         {"YellowPlayer", "RedPlayer"}, true},
        {{"--match", "variant", "--human", "Green", "--computer", "3"}, QuickStartResult::Ready,
         {"GreenPlayer", "BluePlayer", "RedPlayer", "YellowPlayer"}, true},
        {{"--match", "variant", "--computer-only", "3"}, QuickStartResult::Ready,
         {"RedPlayer", "BluePlayer", "YellowPlayer"}, true},
        {{"--match", "variant", "--players", "Red,Red"}, QuickStartResult::Malformed, {}, false},
        {{"--match", "variant", "--players", "Red"}, QuickStartResult::Malformed, {}, false},
        {{"--match", "variant", "--human", "Pink", "--computer", "1"}, QuickStartResult::Malformed, {}, false},
        {{"--match", "variant", "--human", "Red", "--computer", "4"}, QuickStartResult::Malformed, {}, false},
        {{"--match", "variant", "--computer-only", "5"}, QuickStartResult::Malformed, {}, false},
        {{"--match", "variant"}, QuickStartResult::Malformed, {}, false},
        {{"--match", "snakes", "--players", "Red,Blue"}, QuickStartResult::NotAsked, {}, false},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& arg : row.args) line += arg + " ";
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_EQ(ApplyQuickStart(row.args, error), row.result);
        EXPECT_EQ(TakeQuickStartMatch(), row.result == QuickStartResult::Ready) << "the screen opens on the match";
        // Only Malformed carries a message; NotAsked must leave the error empty, because another
        // match name is not a mistake.
        EXPECT_EQ(error.empty(), row.result != QuickStartResult::Malformed) << error;
        // Refused rows stop here, since Settings may still hold the seats of an earlier Ready row.
        if (row.result != QuickStartResult::Ready) continue;
        EXPECT_EQ(storage::Settings::get().arrOfPlayers, row.seats);
        EXPECT_EQ(storage::Settings::get().IsAiMode, row.isAiMode);
    }
}

}  // namespace
}  // namespace variant
