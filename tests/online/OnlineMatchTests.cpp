// Whole online matches between separate client processes (ludo-sim's computer-driven clients)
// through the real room server on a free loopback port: every client must report the same
// state after every turn and the same finishing order at the end.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/ServerProcess.h"

namespace {

struct ClientRun {
    FILE* pipe = nullptr;
    int iSeats = 0;
};

TEST(OnlineMatchTests, TwoThreeAndFourClientsAgreeOnEveryTurnToTheEnd) {
    if (std::string why = nettest::ServerProcess::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const char* sim = std::getenv("LUDO_SIM");
    ASSERT_NE(sim, nullptr) << "LUDO_SIM names the ludo-sim executable";
    nettest::ServerProcess server;
    ASSERT_TRUE(server.Start()) << server.Error();

    // The three sizes play at once, each at 25 times real time (bounded by the wall limit); their
    // seeds differ, so their rooms get different codes.
    std::vector<ClientRun> runs;
    for (int iSeats : {2, 3, 4}) {
        std::string command = std::string(sim) + " --online " + std::to_string(iSeats) +
                              " --matches 1 --parallel 1 --time-scale 25 --wall-limit 280 --json --seed " +
                              std::to_string(1000 * iSeats) + " --server " +
                              server.Url() + " 2>/dev/null";
        runs.push_back({popen(command.c_str(), "r"), iSeats});
        ASSERT_NE(runs.back().pipe, nullptr);
    }
    for (ClientRun& run : runs) {
        SCOPED_TRACE(std::to_string(run.iSeats) + " seats");
        std::string output;
        char chunk[1024];
        while (size_t n = fread(chunk, 1, sizeof chunk, run.pipe)) output.append(chunk, n);
        int status = pclose(run.pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        nlohmann::json result = nlohmann::json::parse(output, nullptr, false);
        ASSERT_FALSE(result.is_discarded()) << output;
        EXPECT_EQ(result["finished"], 1);
        EXPECT_EQ(result["divergences"], 0);
        // A match takes dozens of turns: an early stop would show here.
        EXPECT_GT(result["turns"].get<int>(), 20 * run.iSeats);
    }
}

}  // namespace
