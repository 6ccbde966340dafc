/*
 * Turns command-line arguments into LaunchOptions, driven by the OPTIONS table, which also
 * supplies the usage text. Parse() looks up each argument, takes the next one as its value if the
 * row names one, then runs the row's apply function or queues the pair for the game. The first
 * error ends parsing. The server address is settled last, once it is known whether the command
 * line gave one.
 */
#include "app/LaunchOptions.h"

#include <cstdlib>

#include "core/BuildConfig.h"

namespace app {

namespace {

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "2.5" passes and "2.5s" fails. The range
    // test also refuses infinity and NaN, since every comparison with NaN is false. On failure
    // `out` may already have been overwritten.
    return !text.empty() && end && *end == '\0' && out >= 0 && out < 1e7;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. The outputs are written only on success, so a refused size leaves the
// caller's values alone.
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
    // Checked while still long: a number too big for strtol comes back as the largest long and is
    // refused here, before the narrowing to int.
    if (width < 90 || height < 160 || width > 8192 || height > 8192) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// One option of the command line. `value` names the option's value in the usage text and is
// null for a flag. `apply` stores what the option says and returns an error message, empty when
// the value is fine. A game option (`isGame`) is checked by the game when it starts: it goes to
// gameArgs with its value, in order.
struct Option {
    const char* name;
    const char* value;
    // Null keeps the row out of the usage text, as for -h, while Parse() still accepts it.
    const char* help;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // options only through `out`. It is null in the game rows.
    std::string (*apply)(LaunchOptions& out, const std::string& value);
    bool isGame = false;
};

std::string Seconds(const char* name, const std::string& text, double& into) {
    return ParseNumber(text, into) ? "" : std::string(name) + " needs seconds, not '" + text + "'";
}

// To add an option: one row here (and a field in LaunchOptions, or a game option's reader).
const Option OPTIONS[] = {
    {"--scene", "NAME", "open that scene first (MainMenu, LudoInGame, SnakesLaddersInGame, Orvin, ...)",
     [](LaunchOptions& o, const std::string& v) { o.scene = v; return std::string(); }},
    {"--data-dir", "DIR", "the private data directory (default $LUDO_DATA_DIR, else $XDG_DATA_HOME/ludo-parvel)",
     [](LaunchOptions& o, const std::string& v) { o.dataDir = v; return std::string(); }},
    {"--seed", "N", "seed the game's dice (a launch without it logs the seed it drew)",
     [](LaunchOptions& o, const std::string& v) {
         char* end = nullptr;
         const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
         // strtoull accepts a minus sign and wraps, so "-1" would become 18446744073709551615; the
         // check on the first character refuses it.
         if (v.empty() || !end || *end != '\0' || v[0] == '-') return "--seed needs a whole number, not '" + v + "'";
         o.seed = seed;
         return std::string();
     }},
    {"--server", "URL", "the room server (default $LUDO_SERVER, else the build's address)",
     [](LaunchOptions& o, const std::string& v) { o.server = v; return std::string(); }},
    {"--window", "WxH", "window size in points (default 540x960)",
     [](LaunchOptions& o, const std::string& v) {
         if (ParseSize(v, o.iWindowWidth, o.iWindowHeight)) return std::string();
         return "--window needs WIDTHxHEIGHT between 90x160 and 8192x8192, not '" + v + "'";
     }},
    {"--replay", "FILE", "play a kept match again (the data directory keeps the last 20 as replay-NN.json)",
     [](LaunchOptions& o, const std::string& v) { o.replayFile = v; return std::string(); }},
    {"--headless", nullptr, "run without a window (with --run-for to stop)",
     [](LaunchOptions& o, const std::string&) { o.isHeadless = true; return std::string(); }},
    {"--run-for", "SECONDS", "headless: stop after this many seconds",
     [](LaunchOptions& o, const std::string& v) { return Seconds("--run-for", v, o.fRunForSeconds); }},
    {"--screenshot", "FILE.png", "render offscreen after --at seconds of game time, write the PNG, exit",
     [](LaunchOptions& o, const std::string& v) { o.screenshot = v; return std::string(); }},
    {"--at", "SECONDS", "the game time before the screenshot",
     [](LaunchOptions& o, const std::string& v) { return Seconds("--at", v, o.fScreenshotAt); }},
    {"--quit-after-first-frame", nullptr, "start-up benchmark: report the start-up phases and exit",
     [](LaunchOptions& o, const std::string&) { o.isQuitAfterFirstFrame = true; return std::string(); }},
    {"--help", nullptr, "this text", [](LaunchOptions& o, const std::string&) { o.isHelp = true; return std::string(); }},
    {"-h", nullptr, nullptr, [](LaunchOptions& o, const std::string&) { o.isHelp = true; return std::string(); }},
    // The game's quick starts, read by the match modules.
    {"--match", "classic|snakes|variant", "quick start: a match of that game, with the seats below", nullptr, true},
    {"--players", "Blue,Red,...", "quick start: pass-and-play with two to four colours", nullptr, true},
    {"--human", "COLOUR", "quick start: the person's colour against the computer", nullptr, true},
    {"--computer", "1|2|3", "quick start: the number of computer seats", nullptr, true},
    {"--computer-only", "2|3|4", "quick start (classic, variant): every seat a computer", nullptr, true},
    {"--show", "pause|dice", "quick start (classic): open the pause panel (or the dice panel over it) once the match runs",
     nullptr, true},
    {"--board", "0|1|2", "quick start (snakes): the board", nullptr, true},
    {"--background", "0|1", "quick start (snakes): the background", nullptr, true},
};

// Matches the whole name only: "--seed=5" is unknown, and the value has to be a separate argument.
// The result points into the static table and stays valid for the whole run.
const Option* FindOption(const std::string& name) {
    for (const Option& option : OPTIONS) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

}  // namespace

std::string LaunchOptions::Usage() {
    std::string text = "usage: ludo-parvel [options]\n";
    for (const Option& option : OPTIONS) {
        if (option.help == nullptr) continue;
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        // Pads the left column so the help texts line up: "  --seed N" has 10 characters and gets
        // 24 spaces. An entry of 34 or more gets two spaces instead, so it never runs into its
        // help.
        if (left.size() < 34) left.resize(34, ' ');
        else left += "  ";
        text += left + option.help + "\n";
    }
    text += "examples: ludo-parvel --match classic --human Blue --computer 3\n"
            "          ludo-parvel --screenshot menu.png --at 3 --scene MainMenu\n";
    return text;
}

// Starts from fresh defaults, so nothing remains of an earlier call; after a failure `out` holds
// what was read up to the error. Conflicting options, such as --replay with --scene, are not
// compared here but when the game starts.
bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    out = LaunchOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = FindOption(arg);
        if (option == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        std::string value;
        if (option->value != nullptr) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value (" + option->value + ")";
                return false;
            }
            // Taken as it stands, even if it begins with a dash; advancing i keeps the loop from
            // reading the value as an option.
            value = args[++i];
        }
        // Tested before apply is called, because these rows have none. gameArgs grows in pairs:
        // "--match classic --computer 3" adds four entries.
        if (option->isGame) {
            out.gameArgs.push_back(arg);
            out.gameArgs.push_back(value);
            continue;
        }
        error = option->apply(out, value);
        if (!error.empty()) return false;
    }
    // An empty --server counts as not given, and so does an empty environment variable; then the
    // build's default applies.
    if (out.server.empty()) {
        const char* env = std::getenv(core::BuildConfig::SERVER_ENV_VAR);
        out.server = (env && *env) ? env : core::BuildConfig::DEFAULT_SERVER_URL;
    }
    return true;
}

}  // namespace app
