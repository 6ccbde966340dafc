// The game started as a program: each launch without --seed draws its own dice and says which
// seed it drew, a given seed replays a launch exactly, an unknown option is refused with the
// usage text, and a launch with nowhere to show the window says so instead of running unseen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

// An exit of -1 means that the pipe could not be opened or the command did not end normally; it is
// no exit code of the game.
struct Outcome {
    int iExit = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built game as a separate process through a shell, with a data folder of its own for
// each test. Launches within one test share that folder, which lets a later launch read what an
// earlier one kept.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("LUDO_PARVEL");
        ASSERT_NE(program, nullptr) << "LUDO_PARVEL names the built game";
        m_program = program;
        // Process id and test name together keep tests that run at the same time apart, and the
        // folder starts empty, so the first kept match has a known file name.
        m_dir = std::filesystem::temp_directory_path() /
                ("ludo-launch-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // `environment` goes before the program, e.g. "-u DISPLAY SDL_VIDEODRIVER=offscreen".
    Outcome Launch(const std::string& args, const std::string& environment = "") const {
        // The single quotes let paths contain spaces, though not single quotes. The final
        // redirection matters because popen reads standard output only, while messages may go to
        // standard error.
        const std::string command = "env " + environment + " '" + m_program + "' --data-dir '" + m_dir.string() +
                                    "' " + args + " 2>&1";
        Outcome outcome;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return outcome;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
        // pclose waits for the command and returns a wait status, not the exit code itself, so it
        // has to be unpacked with the wait macros.
        const int status = ::pclose(pipe);
        outcome.iExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    // Gives an empty string when no seed line was printed; the text matched is the log line's
    // wording, so the two must change together.
    static std::string LoggedSeed(const Outcome& outcome) {
        std::smatch match;
        return std::regex_search(outcome.output, match, std::regex("seed ([0-9]+) \\(replay")) ? match[1].str() : "";
    }

    std::string Picture(const std::string& name, const std::string& args) const {
        const std::filesystem::path file = m_dir / name;
        const Outcome outcome = Launch("--screenshot '" + file.string() + "' " + args);
        // A fatal assertion cannot be used in a function that returns a value, so a failed launch
        // is recorded here and the function goes on. A missing picture reads as an empty string,
        // which callers check for.
        EXPECT_EQ(outcome.iExit, 0) << outcome.output;
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string m_program;
    std::filesystem::path m_dir;
};

TEST_F(LaunchTest, EachLaunchDrawsItsOwnSeedAndAGivenSeedReplaysTheMatch) {
    const Outcome first = Launch("--headless --run-for 0 --scene MainMenu");
    const Outcome second = Launch("--headless --run-for 0 --scene MainMenu");
    ASSERT_EQ(first.iExit, 0) << first.output;
    ASSERT_FALSE(LoggedSeed(first).empty()) << first.output;
    EXPECT_NE(LoggedSeed(first), LoggedSeed(second));
    EXPECT_EQ(LoggedSeed(Launch("--headless --run-for 0 --scene MainMenu --seed 8123")), "8123");

    // A watched match a few turns in: the same seed gives the same picture, another seed another
    // first seat and other dice.
    const std::string match = "--match classic --computer-only 4 --at 6";
    const std::string seven = Picture("a.png", match + " --seed 7");
    // Without this check two launches that drew nothing would compare as equal and the next line
    // would pass.
    ASSERT_FALSE(seven.empty());
    EXPECT_EQ(Picture("b.png", match + " --seed 7"), seven);
    EXPECT_NE(Picture("c.png", match + " --seed 8"), seven);
}

TEST_F(LaunchTest, AMatchClosedPartWayIsKeptAndPlaysAgainWhileOtherFilesAreRefused) {
    ASSERT_FALSE(Picture("match.png", "--match classic --computer-only 2 --at 20 --seed 5").empty());
    // The folder was empty before this launch, so the match it kept has the first number.
    const std::filesystem::path kept = m_dir / "replay-01.json";
    ASSERT_TRUE(std::filesystem::exists(kept)) << "closing the app in a match keeps it";
    std::ifstream in(kept, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Shows that the match was cut short, not played out within the 20 seconds.
    ASSERT_NE(text.find("\"finished\":false"), std::string::npos) << text;
    // The seed differs from the one the match was played with, yet the replay must still run; only
    // the presence of a picture is checked, not its content.
    EXPECT_FALSE(Picture("replay.png", "--replay '" + kept.string() + "' --at 20 --seed 9").empty());

    auto write = [&](const std::string& name, const std::string& contents) {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before any launch reads it.
        std::ofstream(m_dir / name, std::ios::binary) << contents;
        return "'" + (m_dir / name).string() + "'";
    };
    // Only the rules number changes and the rest stays well formed, so a refusal can come only
    // from the version check and not from the parser.
    const std::string otherRules = std::regex_replace(text, std::regex("\"rules\":[0-9]+"), "\"rules\":999");
    struct Row { std::string args; std::string said; };
    // The rows cover a foreign rules number, a file cut in half, a missing file and a replay
    // combined with match options. Their files are written while the list is built, before the
    // first launch.
    for (const Row& row : {Row{"--replay " + write("other.json", otherRules), "different version of the game's rules"},
                           Row{"--replay " + write("cut.json", text.substr(0, text.size() / 2)), "damaged"},
                           Row{"--replay '" + (m_dir / "none.json").string() + "'", "cannot read"},
                           Row{"--replay '" + kept.string() + "' --match classic --computer-only 2", "takes no"}}) {
        SCOPED_TRACE(row.args);
        const Outcome outcome = Launch("--headless --run-for 0 " + row.args);
        EXPECT_NE(outcome.iExit, 0);
        // A nonzero exit could have other causes, so the message has to name the reason expected
        // for this row.
        EXPECT_NE(outcome.output.find(row.said), std::string::npos) << outcome.output;
    }
}

TEST_F(LaunchTest, AnOrvinMatchClosedPartWayIsKeptAndPlaysAgain) {
    ASSERT_FALSE(Picture("orvin.png", "--match variant --computer-only 3 --at 20 --seed 5").empty());
    const std::filesystem::path kept = m_dir / "replay-01.json";
    std::ifstream in(kept, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing file would read as empty text and fail here too, so no separate check for its
    // existence is needed.
    ASSERT_NE(text.find("\"game\":\"orvin\""), std::string::npos) << text;
    EXPECT_FALSE(Picture("orvin-replay.png", "--replay '" + kept.string() + "' --at 20").empty());
}

TEST_F(LaunchTest, QuittingOnceTheHouseAdsAreUpEndsCleanly) {
    // Ads load in 1.5 s; their panels and the ad manager go down together at the end.
    const Outcome outcome = Launch("--headless --run-for 2.5");
    // Loading ends at 1.5 s and the run at 2.5 s, so the ads are up when the program shuts down; a
    // crash during teardown would show in the exit code.
    EXPECT_EQ(outcome.iExit, 0) << outcome.output;
}

TEST_F(LaunchTest, UnknownOrMisspeltOptionsAreRefusedWithTheUsage) {
    // In turn: an unknown name, a misspelt --computers, --players without a match, --seed without
    // its value, and a seat count out of range.
    for (const char* args : {"--bogus", "--match classic --human Blue --computers 3", "--players Blue,Red",
                             "--seed", "--match classic --computer-only 9"}) {
        SCOPED_TRACE(args);
        const Outcome outcome = Launch(std::string("--headless --run-for 0 ") + args);
        // Exit code 2 is kept for refused options, while a missing display gives 1.
        EXPECT_EQ(outcome.iExit, 2) << outcome.output;
        EXPECT_NE(outcome.output.find("ludo-parvel: "), std::string::npos) << outcome.output;
    }
    const Outcome unknown = Launch("--bogus");
    EXPECT_NE(unknown.output.find("unknown option '--bogus'"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("usage: ludo-parvel"), std::string::npos);
    const Outcome help = Launch("--help");
    EXPECT_EQ(help.iExit, 0);
    // A sample of the help text, matched letter for letter, so rewording one of these entries
    // means changing it here as well.
    for (const char* option : {"--seed N", "--screenshot FILE.png", "--match classic|snakes", "--board 0|1|2"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST_F(LaunchTest, WithoutADisplayTheGameSaysSoUnlessAnInvisibleWindowWasAsked) {
    // Removing all three variables keeps the desktop session running the tests from lending the
    // game a display or a video driver.
    const Outcome unseen = Launch("--scene MainMenu", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(unseen.iExit, 1) << unseen.output;
    EXPECT_NE(unseen.output.find("no display found"), std::string::npos) << unseen.output;
    // The message must also name both ways to run without a window, so the player learns what to
    // do next.
    EXPECT_NE(unseen.output.find("--headless"), std::string::npos);
    EXPECT_NE(unseen.output.find("--screenshot"), std::string::npos);

    // The offscreen driver loads the system's GL driver, whose allocations the leak checker of
    // the sanitizer build cannot attribute once it is unloaded; they are not the game's.
    const Outcome asked = Launch("--scene MainMenu --quit-after-first-frame",
                                 "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(asked.iExit, 0) << asked.output;
    // The exit code alone would not show that drawing was reached; this line proves that a frame
    // went out through the offscreen driver.
    EXPECT_NE(asked.output.find("first frame presented"), std::string::npos) << asked.output;
}

}  // namespace
