// The command line of ludo-parvel. Options the app does not know are kept, in order, for the
// game's own options (quick starts of a match).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LaunchOptions {
    std::string scene;                 // empty: the game's first scene
    std::string dataDir;               // empty: the default private data directory
    std::optional<uint64_t> seed;
    std::string server;                // resolved: --server, else LUDO_SERVER, else the build's default
    int iWindowWidth = 540;            // window points
    int iWindowHeight = 960;
    bool isHeadless = false;
    double fRunForSeconds = -1;        // headless: < 0 runs until quit
    std::string screenshot;            // PNG path; empty: no screenshot
    double fScreenshotAt = 0;          // seconds of game time before the picture
    bool isQuitAfterFirstFrame = false;  // start-up benchmark: present one frame, report, exit
    bool isHelp = false;
    std::vector<std::string> gameArgs;  // everything else, for the game

    // False with a message in `error` for a malformed known option.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace app
