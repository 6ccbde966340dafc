#include "app/LaunchOptions.h"

#include <cstdlib>
#include <stdexcept>

#include "core/BuildConfig.h"

namespace app {

namespace {

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out >= 0 && out < 1e7;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // Keep both halves alive while strtol's end pointer looks into them.
    const std::string widthText = text.substr(0, x), heightText = text.substr(x + 1);
    char* end = nullptr;
    const long width = std::strtol(widthText.c_str(), &end, 10);
    if (widthText.empty() || !end || *end != '\0') return false;
    const long height = std::strtol(heightText.c_str(), &end, 10);
    if (heightText.empty() || !end || *end != '\0') return false;
    if (width < 90 || height < 160 || width > 8192 || height > 8192) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: ludo-parvel [--scene NAME] [--data-dir DIR] [--seed N] [--server URL] [--window WxH]\n"
           "                   [--headless --run-for SECONDS] [--screenshot FILE.png --at SECONDS]\n"
           "                   [game options, e.g. --match classic --human Blue --computer 3]\n";
}

bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    out = LaunchOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--scene") {
            if (!value(out.scene)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--server") {
            if (!value(out.server)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || !end || *end != '\0' || v[0] == '-') {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.iWindowWidth, out.iWindowHeight)) {
                error = "--window needs WIDTHxHEIGHT between 90x160 and 8192x8192, not '" + v + "'";
                return false;
            }
        } else if (arg == "--headless") {
            out.isHeadless = true;
        } else if (arg == "--run-for") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.fRunForSeconds)) {
                error = "--run-for needs seconds, not '" + v + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--at") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.fScreenshotAt)) {
                error = "--at needs seconds, not '" + v + "'";
                return false;
            }
        } else if (arg == "--quit-after-first-frame") {
            out.isQuitAfterFirstFrame = true;
        } else if (arg == "--help" || arg == "-h") {
            out.isHelp = true;
        } else {
            out.gameArgs.push_back(arg);
        }
    }
    if (out.server.empty()) {
        const char* env = std::getenv(core::BuildConfig::SERVER_ENV_VAR);
        out.server = (env && *env) ? env : core::BuildConfig::DEFAULT_SERVER_URL;
    }
    return true;
}

}  // namespace app
