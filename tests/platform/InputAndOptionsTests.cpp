// SDL events become engine input in UI units through the letterbox; the launch options parse
// as documented and pass the game's own options through; server addresses parse for the
// reachability probe, which answers for a listening port and not for a closed one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/LaunchOptions.h"
#include "engine/Input.h"
#include "engine/TapArea.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/ReachabilityProbe.h"
#include "platform/sdl/SdlInput.h"

namespace {

using platform::Letterbox;
using platform::SdlInput;

// Checks the way from raw window events and text to engine state and parsed settings. Letterbox
// turns UI units into pixels and back, and SdlInput uses it to place clicks before passing them,
// the keys and window changes to the engine. The option and address tests feed text to the parsers
// and compare fields, and the last test probes a real loopback socket.
TEST(LetterboxTest, MapsTheUiRootIntoTheWindowBothWays) {
    struct Row { int w, h; engine::Vec2 ui; engine::Vec2 pixels; };
    // The UI root is 1080 by 1920 units with its origin in the middle and y pointing up, while
    // pixels count down from the top left. The smaller ratio sets the scale. For 540x1200 that is
    // 540/1080 = 0.5, so the UI is 960 pixels high with bars of (1200 - 960) / 2 = 120, and the
    // top right corner (540, 960) lands on (540, 120).
    const Row rows[] = {
        {540, 960, {0, 0}, {270, 480}},
        {540, 960, {-540, 960}, {0, 0}},
        {1080, 960, {0, 0}, {540, 480}},       // wide: bars left and right
        {1080, 960, {-540, -960}, {270, 960}},
        {540, 1200, {540, 960}, {540, 120}},   // tall: bars above and below
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        const Letterbox box(row.w, row.h);
        const engine::Vec2 p = box.ToPixels(row.ui);
        EXPECT_NEAR(p.x, row.pixels.x, 0.01);
        EXPECT_NEAR(p.y, row.pixels.y, 0.01);
        const engine::Vec2 back = box.ToUi(p);
        EXPECT_NEAR(back.x, row.ui.x, 0.01);
        EXPECT_NEAR(back.y, row.ui.y, 0.01);
    }
}

// Builds a left button event in window points, as SDL reports them, not in pixels. A device id of
// 0 keeps it distinct from SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlInputTest, ClicksTapTheAreaUnderThemAndKeysReachTheEngine) {
    platform::Harness harness;
    int taps = 0;
    auto* area = harness.Engine().SceneRoot().Add<engine::TapArea>("Die", engine::Vec2{200, 200}, [&] { ++taps; });
    area->SetPosition(300, -500);
    // 1080x960 window at 2 pixels per point: the UI is 540 pixels wide in the middle.
    const Letterbox box(2160, 1920);
    const engine::Vec2 hiDpi{2, 2};
    // The scale is 1920/1920 = 1 and the side bars are 540 pixels, so (300, -500) becomes pixel
    // (540 + 540 + 300, 960 + 500) = (1380, 1460). Halved, the event carries (690, 730), and
    // Handle needs hiDpi to get back to pixels.
    const engine::Vec2 at = box.ToPixels({300, -500});
    const int x = static_cast<int>(at.x / 2), y = static_cast<int>(at.y / 2);
    SdlInput::Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y), harness.Engine(), box, hiDpi);
    SdlInput::Handle(Mouse(SDL_MOUSEBUTTONUP, x, y), harness.Engine(), box, hiDpi);
    // A click copied from a touch is skipped (the finger event already tapped).
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    copy.button.which = SDL_TOUCH_MOUSEID;
    SdlInput::Handle(copy, harness.Engine(), box, hiDpi);
    harness.Frame();
    EXPECT_EQ(taps, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SdlInput::Handle(key, harness.Engine(), box, hiDpi);
    key.key.keysym.sym = SDLK_SPACE;
    SdlInput::Handle(key, harness.Engine(), box, hiDpi);
    bool isBack = false, isSpace = false;
    harness.Engine().SceneRoot().Add<engine::Node>("Probe");
    // This frame uses up the escape and space presses sent above, so neither may still be visible
    // in the next one.
    harness.Engine().Tick(1.0f / 60.0f);
    // Keys are visible during the frame they arrive in; read them from a frame callback.
    SdlInput::Handle(key, harness.Engine(), box, hiDpi);
    // A delay of 0 makes the callback run inside the next Tick. Only space was sent again, so
    // isBack would be true only if the earlier escape had outlived its frame.
    harness.Engine().SceneRoot().Child("Probe")->Invoke("read", 0.0f, [&] {
        isBack = engine::Input::IsBackPressed();
        isSpace = engine::Input::IsSpacePressed();
    });
    harness.Engine().Tick(1.0f / 60.0f);
    EXPECT_TRUE(isSpace);
    EXPECT_FALSE(isBack);

    SDL_Event close{};
    close.type = SDL_QUIT;
    EXPECT_EQ(SdlInput::Handle(close, harness.Engine(), box, hiDpi), SdlInput::Outcome::Quit);
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SdlInput::Handle(minimise, harness.Engine(), box, hiDpi);
    EXPECT_TRUE(harness.Engine().IsAppPaused());
    // The same event object is reused with only its window event changed: minimising pauses the
    // engine and restoring resumes it.
    minimise.window.event = SDL_WINDOWEVENT_RESTORED;
    SdlInput::Handle(minimise, harness.Engine(), box, hiDpi);
    EXPECT_FALSE(harness.Engine().IsAppPaused());
}

TEST(LaunchOptionsTest, KnownOptionsParseAndTheRestGoToTheGame) {
    app::LaunchOptions o;
    std::string error;
    ASSERT_TRUE(app::LaunchOptions::Parse({"--scene", "MainMenu", "--seed", "42", "--window", "720x1280", "--match",
                                           "classic", "--server", "ws://10.0.0.2:3000", "--computer", "3"},
                                          o, error));
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.seed.value_or(0), 42u);
    EXPECT_EQ(o.iWindowWidth, 720);
    EXPECT_EQ(o.iWindowHeight, 1280);
    EXPECT_EQ(o.server, "ws://10.0.0.2:3000");
    // Options meant for the game keep their order and stay paired with their values, even though
    // other options stood between them on the command line.
    EXPECT_EQ(o.gameArgs, (std::vector<std::string>{"--match", "classic", "--computer", "3"}));

    ASSERT_TRUE(app::LaunchOptions::Parse({"--screenshot", "a.png", "--at", "2.5"}, o, error));
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.fScreenshotAt, 2.5);
    // The same object was parsed into before with a width of 720. Getting 540 back shows that
    // Parse starts from the defaults and keeps nothing from an earlier call.
    EXPECT_EQ(o.iWindowWidth, 540);

    // Each row has one fault, such as a missing value, a negative seed, a size without a height,
    // an unknown name or a name without its dashes. The first row spells out its type so that the
    // compiler can deduce the list.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--seed", "-3"}, {"--seed", "x"}, {"--window", "540"}, {"--window", "10x10"},
          {"--run-for", "soon"}, {"--at"}, {"--data-dir"}, {"--bogus"}, {"--computers", "3"}, {"--match"},
          {"seed", "3"}}) {
        SCOPED_TRACE(bad.front());
        EXPECT_FALSE(app::LaunchOptions::Parse(bad, o, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ReachabilityTest, ServerAddressesParse) {
    struct Row { const char* url; const char* host; int port; bool isValid; };
    // The scheme and path are optional, wss without a port means 443, and an IPv6 host loses its
    // brackets. Port 99999 is over the 65535 limit, and "12ab" must not be read as 12.
    const Row rows[] = {
        {"ws://127.0.0.1:2567", "127.0.0.1", 2567, true},   {"wss://rooms.example.org/x", "rooms.example.org", 443, true},
        {"http://[::1]:8080/", "::1", 8080, true},         {"localhost:9", "localhost", 9, true},
        {"ws://host:99999", "", 0, false},                  {"ws://:80", "", 0, false},
        {"ws://host:12ab", "", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const auto e = platform::ReachabilityProbe::ParseServerUrl(row.url);
        EXPECT_EQ(e.isValid, row.isValid);
        // For a refused address only isValid counts, so the host and port in those rows are
        // placeholders.
        if (row.isValid) {
            EXPECT_EQ(e.host, row.host);
            EXPECT_EQ(e.iPort, row.port);
        }
    }
}

TEST(ReachabilityTest, AListeningServerIsReachableAndAClosedPortIsNot) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one and the test cannot clash with a
    // running server. The number is known only after getsockname has written it back into addr.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // No accept call is needed: the system completes connections for a listening socket by itself,
    // and that is enough for the probe to succeed.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    platform::ReachabilityProbe open("ws://127.0.0.1:" + std::to_string(port));
    EXPECT_TRUE(open.IsReachable());
    ::close(listener);  // the port is closed now: nothing answers there
    // Calls the connection check directly with a ready-made endpoint, so the answer comes from a
    // new attempt, limited to 300 ms, and not from the probe made while the port was open.
    EXPECT_FALSE(platform::ReachabilityProbe::CanConnect({"127.0.0.1", port, true}, std::chrono::milliseconds(300)));
    platform::ReachabilityProbe bad("not a url");
    EXPECT_FALSE(bad.IsReachable());
}

}  // namespace
