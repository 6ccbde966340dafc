// The command line of ludo-parvel. Every option the app or the game knows is one row of the
// table in LaunchOptions.cpp (its name, value, help line and what it sets); anything else is
// refused, so that a misspelt option never starts the game as if nothing was said.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LaunchOptions {
    std::string scene;                 // empty: the game's first scene
    std::string dataDir;               // empty: the default private data directory
    std::optional<uint64_t> seed;      // empty: a fresh seed from the operating system, logged
    std::string server;                // resolved: --server, else LUDO_SERVER, else the build's default
    int iWindowWidth = 540;            // window points
    int iWindowHeight = 960;
    bool isHeadless = false;
    double fRunForSeconds = -1;        // headless: < 0 runs until quit
    std::string replayFile;            // a kept match to play again; empty: none
    std::string screenshot;            // PNG path; empty: no screenshot
    double fScreenshotAt = 0;          // seconds of game time before the picture
    bool isQuitAfterFirstFrame = false;  // start-up benchmark: present one frame, report, exit
    bool isHelp = false;
    std::vector<std::string> gameArgs;  // the game's own options (quick starts), in order, with their values

    // False with a message in `error` for an unknown option or a malformed value.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    // The usage text, one line per option, made from the option table.
    static std::string Usage();
};

}  // namespace app
