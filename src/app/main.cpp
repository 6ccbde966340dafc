// ludo-parvel: the desktop game. Parses the command line and hands over to DesktopApp.
#include <cstdio>
#include <string>
#include <vector>

#include "app/DesktopApp.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::LaunchOptions options;
    std::string error;
    if (!app::LaunchOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "ludo-parvel: %s\n%s", error.c_str(), app::LaunchOptions::Usage().c_str());
        return 2;
    }
    app::DesktopApp game(std::move(options));
    return game.Run();
}
