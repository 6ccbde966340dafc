// ludo-shots OUTDIR [NAME...]: renders screens in states a screenshot of a fresh launch cannot
// reach (an alert over the menu, a tapped colour tile, the menu after a match, a tapped banner,
// the longest names in every place, tokens sharing a square, replays, the 5 x 5 board's replay
// bar, dice panel and Patterns, the key focus on tokens and avatars) to OUTDIR/NAME.png at
// 540 x 960.
// Layout is measured with the same fonts the picture is drawn with.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "core/IAdsService.h"
#include "core/IAlertDialog.h"
#include "core/Service.h"
#include "engine/TextInput.h"
#include "OnlineShots.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/dialogs/ModalAlertDialog.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfFonts.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/MainMenuScene.h"
#include "match/MatchRecorder.h"
#include "match/PodiumScreen.h"
#include "match/ReplayPlayer.h"
#include "scenes/OrvinScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "scenes/SplashScene.h"
#include "match/DiceStatsScreen.h"
#include "match/PauseScreenScript.h"
#include "menus/AvatarNickNameItemScript.h"
#include "menus/AvatarNickNameScript.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/QuickStart.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SL_TileScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/LocalStorage.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace {

// The widest names the game accepts: a profile name of 24 characters, a seat name of 12.
const std::string LONG_PROFILE_NAME(24, 'W');
const std::string LONG_SEAT_NAME(12, 'W');

// One fresh app run: house ads and the real alert panel installed, every scene registered.
struct AppRun {
    // The services and settings reset here are shared by the whole process, so each shot builds
    // its own AppRun and two must not be alive at once. The engine keeps a pointer to fonts, which
    // therefore has to outlive the run.
    explicit AppRun(const platform::TtfFonts& fonts) : alerts(harness.Engine()) {
        storage::LocalStorage::ResetInstance();
        storage::Settings::ResetForFreshRun();
        ads::VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(&ads);
        core::Service<core::IAlertDialog>::Install(&alerts);
        harness.Engine().SetTextMetrics(&fonts);
        scenes::RegisterSplashScene();
        scenes::RegisterMainMenuScene();
        scenes::RegisterLudoInGameScene();
        scenes::RegisterSnakesLaddersInGameScene();
        scenes::RegisterOrvinScene();
        // With the profile marked as set up the menu opens without the nickname screen. Shots that
        // want that screen set this back to false before they load the menu.
        storage::PlayerProfile::SetisProfileInit(true);
        storage::PlayerProfile::SetIsShowPrivacy(false);
    }
    // The body runs before the members are destroyed, so the services are uninstalled while ads
    // and alerts still exist, and the registry is not left pointing at dead objects.
    ~AppRun() {
        ads::VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(nullptr);
        core::Service<core::IAlertDialog>::Install(nullptr);
    }
    // Declared before alerts because its engine is passed to their constructor; members are built
    // in this order and destroyed in reverse. Fast forward is turned off so that the timed waits
    // in the shots show the real animations.
    platform::Harness harness{[] {
        platform::Harness::Options options;
        options.isFastForward = false;
        return options;
    }()};
    platform::HouseAdsService ads;
    platform::ModalAlertDialog alerts;
};

// Draws the state as it stands without running a frame, so the caller must first advance the
// harness until the screen has settled. False means that the canvas could not be made or the file
// not saved, and main() counts it as a failed shot.
bool Shoot(platform::Harness& harness, const platform::TtfFonts& fonts, const std::string& path) {
    std::vector<engine::DrawItem> items;
    harness.Engine().BuildDrawList(items);
    platform::SoftwareCanvas canvas(540, 960, fonts);
    if (!canvas.IsValid()) return false;
    canvas.Draw(items);
    const bool isSaved = canvas.SavePng(path);
    std::printf("%s %s (%zu items)\n", isSaved ? "wrote" : "failed", path.c_str(), items.size());
    return isSaved;
}

// Taps a position instead of a named node; press and release are both sent before the one frame
// that follows.
void TapAt(platform::Harness& h, engine::Vec2 at) {
    h.Engine().PointerDown(at);
    h.Engine().PointerUp(at);
    h.Frame();
}

// Starts a classic match from the menus' settings as the set-up screens would.
void StartClassic(platform::Harness& h, const std::vector<std::string>& seats, const std::vector<std::string>& names,
                  int iComputers) {
    storage::Settings& s = storage::Settings::get();
    // All the settings are written before LoadScene(), so that the match is built from them. An
    // empty names list leaves the choice of names to the game.
    s.arrOfPlayers = seats;
    s.arrOfPlayerName = names;
    s.IsAiMode = iComputers > 0;
    s.iAiCounrt = iComputers;
    // The last seat is the one named for the computer: RedPlayer and BluePlayer with one computer
    // gives BluePlayer. Because of back(), seats must not be empty when iComputers is above zero.
    s.PlayerNameInAiMode = iComputers > 0 ? seats.back() : "";
    storage::Settings::isOnLineMode = false;
    h.LoadScene("LudoInGame");
    h.Advance(3.0);
}

// Every seat's offline name as long as the keyboard allows.
void LongSeatNames() {
    // Changes the stored defaults, so it has to be called before the scene that shows them is
    // loaded.
    for (size_t i = 0; i < 4; ++i) storage::Settings::get().listDefaultName[i] = LONG_SEAT_NAME;
}

using Shot = std::function<bool(AppRun&, const platform::TtfFonts&, const std::string&)>;

// A classic match against one computer, played to its results with the person's taps; then
// its replay opened and run for a while with the given speed tapped (and paused, if asked).
bool ReplayShot(AppRun& run, const platform::TtfFonts& fonts, const std::string& out, int iSpeedButton,
                bool isPaused) {
    StartClassic(run.harness, {"GreenPlayer", "YellowPlayer"}, {}, 1);
    auto* game = classic::LudoInGameScript::Instance;
    // Finds the next thing the person can tap, the die before any token, and passes over computer
    // seats. It returns nullptr while a computer plays or an animation runs, which is what the
    // loop below waits out.
    auto offered = [&]() -> engine::TapArea* {
        for (classic::PlayerScript* seat : game->Players) {
            if (seat->isAI) continue;
            if (seat->m_Button->IsEnabled() && seat->m_Button->ActiveInHierarchy()) return seat->m_Button;
            for (classic::GotuScript* gotu : seat->arrGotu)
                if (gotu->boxCollider->IsEnabled() && gotu->isTouchEnable) return gotu->boxCollider;
        }
        return nullptr;
    };
    // Each round waits for an offer or the results, at most 600 seconds of harness time, and makes
    // one tap. The limit of 2000 rounds keeps a match that never ends from hanging the tool.
    for (int i = 0; i < 2000 && !game->podiumScreen->ActiveSelf(); ++i) {
        run.harness.RunUntil([&] { return game->podiumScreen->ActiveSelf() || offered() != nullptr; }, 600.0);
        if (engine::TapArea* target = offered()) target->Tap();
    }
    if (!match::MatchRecorder::LastRecord()) return false;
    // The record has to be prepared before the scene is loaded, since the same scene name serves
    // for a live match and for a replay.
    match::MatchRecorder::PreparePlayback(*match::MatchRecorder::LastRecord());
    run.harness.LoadScene("LudoInGame");
    run.harness.Advance(40.0);
    // Looked up afresh in the newly loaded scene; game and offered belong to the match that was
    // played and are not used after the load. A missing player means that no replay opened, so the
    // shot fails.
    auto* player = run.harness.FindAs<match::ReplayPlayer>("replayPlayer");
    if (player == nullptr) return false;
    // The speed is chosen first and the pause comes second, so the paused picture also shows the
    // chosen speed.
    run.harness.Tap(player->m_SpeedButtons[iSpeedButton]);
    if (isPaused) run.harness.Tap(player->m_PauseButton);
    run.harness.Advance(0.5);
    return Shoot(run.harness, fonts, out);
}

// An Orvin match opened by its quick start (seats already in the settings), its first frames run.
variant::OrvinManagerScript* OpenOrvin(platform::Harness& h) {
    // The seats must be in place before this call. The result is nullptr when the scene has no
    // manager under its name, and callers treat that as a failed shot.
    h.LoadScene(variant::OrvinManagerScript::SCENE);
    h.Advance(0.5);
    return h.FindAs<variant::OrvinManagerScript>(variant::OrvinManagerScript::SCENE);
}

// An Orvin match of the person (yellow) against one computer, opened; nullptr when it cannot be.
variant::OrvinManagerScript* OpenOrvinAgainstTheComputer(platform::Harness& h) {
    std::string error;
    // Uses the same arguments as a command line start. Any result but Ready gives nullptr, and the
    // error text is not shown.
    if (variant::ApplyQuickStart({"--match", "variant", "--human", "Yellow", "--computer", "1"}, error) !=
        variant::QuickStartResult::Ready) {
        return nullptr;
    }
    return OpenOrvin(h);
}

// The die or token the person of a running Orvin match may tap, or nullptr.
engine::TapArea* OrvinOffer(const variant::OrvinLudoInGameScript& game, bool isTokensOnly) {
    for (const variant::OrvinPlayerScript* seat : game.Players) {
        if (seat->isAI) continue;
        if (!isTokensOnly && seat->m_Button->IsEnabled() && seat->m_Button->ActiveInHierarchy()) return seat->m_Button;
        int iMovable = 0;
        engine::TapArea* first = nullptr;
        for (const variant::OrvinGotuScript* gotu : seat->arrGotu) {
            if (!gotu->boxCollider->IsEnabled() || !gotu->isTouchEnable) continue;
            ++iMovable;
            if (first == nullptr) first = gotu->boxCollider;
        }
        // With one movable token the count is 1, which passes the limit of 0 for normal play but
        // not the limit of 1 for isTokensOnly; two tokens pass both. The first one found is
        // returned.
        if (iMovable > (isTokensOnly ? 1 : 0)) return first;
    }
    return nullptr;
}

// Maps each shot name to a function that brings a fresh AppRun into the wanted state and ends in
// Shoot(). A function returns false when it cannot reach that state, so no picture is written for
// it.
std::map<std::string, Shot> Shots() {
    std::map<std::string, Shot> shots;
    shots["alert"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        // Shown directly on the panel that AppRun installed, so no coin balance or menu path has
        // to be arranged first. No callback is needed because neither button is tapped.
        run.alerts.Show("Not enough coins", "Watch a video to earn 100 coins?", "Watch", "Later", nullptr);
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    shots["vs_computer_tapped"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        run.harness.Tap("MainMenu/m_PlayWithCompButton");
        run.harness.Advance(1.0);
        run.harness.Tap("SelectYourColorScreen/m_GreenButton");
        run.harness.Tap("SelectYourColorScreen/m_RedButton");
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    // Goes through the real buttons into a match and back out, because the menu is wanted as it
    // looks on return and not on a fresh launch.
    shots["menu_after_match"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        run.harness.Tap("MainMenu/m_PlayWithCompButton");
        run.harness.Advance(1.0);
        run.harness.Tap("SelectYourColorScreen/m_PlayButton");
        run.harness.Advance(3.0);
        // The match's buttons are found by name at any depth, where the menu's are given by path.
        run.harness.Tap(run.harness.FindDeepAs<engine::TapArea>("m_PauseButton"));
        run.harness.Advance(0.5);
        run.harness.Tap(run.harness.FindDeepAs<engine::TapArea>("m_MainMenuButton"));
        run.harness.Advance(3.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["banner_tapped"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        StartClassic(run.harness, {"RedPlayer", "BluePlayer"}, {}, 1);
        // The banner is hit by its position on the screen, then given half a second to react.
        TapAt(run.harness, {0, 880});
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_header"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // Stored before the menu loads, so the header is laid out with the widest name from the
        // start.
        storage::PlayerProfile::SetPlayerName(LONG_PROFILE_NAME);
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(3.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_header_editing"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        storage::PlayerProfile::SetPlayerName(LONG_PROFILE_NAME);
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        run.harness.Tap("MainMenu/PlayerProfileiCon/m_EditNameButton");
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_nickname_field"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // Undoes the value set by AppRun, so that the menu opens with the first-launch nickname
        // screen.
        storage::PlayerProfile::SetisProfileInit(false);
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        if (auto* input = run.harness.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput")) {
            // The field is focused before its value is set, so the picture shows it in editing
            // with the longest text.
            input->Focus();
            input->SetValue(LONG_PROFILE_NAME);
        }
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_pass_and_play"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        LongSeatNames();
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        run.harness.Tap("MainMenu/m_LocalMulButton");
        run.harness.Advance(0.5);
        run.harness.Tap("GameModeScreen/m_P4_Button_Holder/m_P4_Button");
        run.harness.Tap("GameModeScreen/RedPlayer/EditButton");
        run.harness.Advance(1.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_match_names"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        LongSeatNames();
        const std::vector<std::string> seats{"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
        // One name per seat, in the same order as the seats, and no computers, so all four long
        // names belong to people.
        StartClassic(run.harness, seats, std::vector<std::string>(4, LONG_SEAT_NAME), 0);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_profile_page"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        storage::PlayerProfile::SetPlayerName(LONG_PROFILE_NAME);
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        // The page is switched on directly instead of being reached by taps; the wait after it
        // lets it settle.
        if (engine::Node* page = run.harness.Find("PlayerProfilePage")) page->SetActive(true);
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    shots["long_results"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        LongSeatNames();
        const std::vector<std::string> seats{"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
        StartClassic(run.harness, seats, std::vector<std::string>(4, LONG_SEAT_NAME), 0);
        auto* game = run.harness.Engine().SceneRoot().FindFirst<classic::LudoInGameScript>();
        if (game == nullptr) return false;
        // Three calls for four seats bring the match to its results without playing it. The front
        // of the list is read anew for each call, so every call names whichever seat leads at that
        // moment.
        game->RemodePlayer(game->Players.front()->PlayerName);
        game->RemodePlayer(game->Players.front()->PlayerName);
        game->RemodePlayer(game->Players.front()->PlayerName);
        run.harness.Advance(4.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["computer_names"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // Three of the four seats are computers, and the empty list leaves the naming to the game.
        StartClassic(run.harness, {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"}, {}, 3);
        run.harness.Advance(6.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["snakes_shared_squares"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // The settings are written by hand here because StartClassic() loads the classic scene.
        storage::Settings& s = storage::Settings::get();
        s.arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
        s.IsAiMode = false;
        s.iAiCounrt = 0;
        storage::Settings::isOnLineMode = false;
        run.harness.LoadScene("SnakesLaddersInGame");
        run.harness.Advance(2.0);
        auto* game = run.harness.FindDeepAs<snakes::SnakesAndLadderGameScript>("SnakesLaddersInGame");
        // Falls back to a search by type when no node of that name carries the script.
        if (game == nullptr) game = run.harness.Engine().SceneRoot().FindFirst<snakes::SnakesAndLadderGameScript>();
        if (game == nullptr) return false;
        // Four tokens on square 23, three on 25 would need more seats: two on 27, one on 29.
        std::vector<snakes::SL_GotuScript*> tokens;
        for (snakes::SL_PlayerScript* seat : game->Players)
            for (snakes::SL_GotuScript* gotu : seat->arrGotu) tokens.push_back(gotu);
        // Returns nullptr for a number no tile has, and the callers then leave the token where it
        // is.
        auto tileOf = [&](int number) -> snakes::SL_TileScript* {
            for (snakes::SL_TileScript* tile : game->listTiles)
                if (tile->iNumber == number) return tile;
            return nullptr;
        };
        // All four entries are 23, so the first four tokens, taken seat by seat, end up sharing a
        // single square.
        const int squares[] = {23, 23, 23, 23};
        for (size_t i = 0; i < tokens.size() && i < 4; ++i) {
            // Only the parent changes: no move is played and no turn passes, so the game state
            // still has the tokens at their old places.
            if (auto* tile = tileOf(squares[i])) tokens[i]->SetParent(tile->tr_ParentOfGotus);
        }
        // Called once after all tokens are attached, so that sizes and positions are worked out
        // for the full group.
        if (auto* tile = tileOf(23)) tile->UpdateGotuSizeAndPos();
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    shots["replay_4x"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        return ReplayShot(run, fonts, out, 2, false);
    };
    shots["replay_paused"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        return ReplayShot(run, fonts, out, 1, true);
    };
    shots["exit_prompt"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        run.harness.PressBack();
        run.harness.Advance(1.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["orvin_chooser"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        run.harness.LoadScene(variant::OrvinManagerScript::SCENE);
        run.harness.Advance(1.0);
        run.harness.Tap("Orvin/Orv_MainMenu/m_PlayButton");
        run.harness.Advance(1.0);
        return Shoot(run.harness, fonts, out);
    };
    shots["orvin_results"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // The quick start left pending by this call is taken and thrown away, and the shot starts
        // the match itself with StartInGame() below.
        variant::ApplyComputerOnlyMatch(4);
        (void)variant::TakeQuickStartMatch();
        run.harness.LoadScene(variant::OrvinManagerScript::SCENE);
        run.harness.Advance(0.5);
        auto* manager = run.harness.FindAs<variant::OrvinManagerScript>(variant::OrvinManagerScript::SCENE);
        if (manager == nullptr) return false;
        manager->StartInGame();
        // With four computers nobody has to tap, so it is enough to wait. The limit is 3 * 3600 =
        // 10800 seconds of harness time, after which the shot fails.
        if (!run.harness.RunUntil([&] { return manager->podiumScreen->ActiveSelf(); }, 3 * 3600.0)) return false;
        run.harness.Advance(1.0);
        return Shoot(run.harness, fonts, out);
    };
    // An Orvin match against the computer played to its results, then watched again at 2x.
    shots["orvin_replay"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        variant::OrvinManagerScript* manager = OpenOrvinAgainstTheComputer(run.harness);
        if (manager == nullptr) return false;
        variant::OrvinLudoInGameScript* game = manager->orvinLudoInGameScript;
        // Plays as in ReplayShot(), one tap per round. Passing false lets OrvinOffer() return the
        // die as well as a single movable token, without which the match would stand still.
        for (int i = 0; i < 2000 && !manager->podiumScreen->ActiveSelf(); ++i) {
            run.harness.RunUntil([&] { return manager->podiumScreen->ActiveSelf() || OrvinOffer(*game, false); }, 600.0);
            if (engine::TapArea* target = OrvinOffer(*game, false)) target->Tap();
        }
        if (!match::MatchRecorder::LastRecord()) return false;
        // Prepared before OpenOrvin(), which loads the scene that then plays the record; manager
        // and game are not used after that.
        match::MatchRecorder::PreparePlayback(*match::MatchRecorder::LastRecord());
        if (OpenOrvin(run.harness) == nullptr) return false;
        run.harness.Advance(30.0);
        auto* player = run.harness.FindAs<match::ReplayPlayer>("replayPlayer");
        if (player == nullptr) return false;
        run.harness.Tap(player->m_SpeedButtons[1]);
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    // The pause panel, and the dice panel over it, of a four-computer Orvin match a minute in.
    auto orvinPaused = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out, bool isDice) {
        variant::ApplyComputerOnlyMatch(4);
        (void)variant::TakeQuickStartMatch();
        variant::OrvinManagerScript* manager = OpenOrvin(run.harness);
        if (manager == nullptr) return false;
        manager->StartInGame();
        run.harness.Advance(60.0);
        manager->orvinLudoInGameScript->PauseButtonOnTap();
        run.harness.Advance(0.5);
        // The pause panel has had half a second to open by now, since the dice button belongs to
        // it.
        if (isDice) manager->pauseScreenScript->DiceButtonOnTap(nullptr);
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    // The helper is captured by value because it is local to Shots(), while the stored function is
    // called after Shots() has returned.
    shots["orvin_pause"] = [orvinPaused](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        return orvinPaused(run, fonts, out, false);
    };
    shots["orvin_dice"] = [orvinPaused](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        return orvinPaused(run, fonts, out, true);
    };
    // Four computers on the 5 x 5 board with the Patterns switch on, half a minute in.
    shots["orvin_patterns"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // Switched on before the match opens, so the board and tokens are built with it.
        storage::Settings::get().SetisPatterns(true);
        variant::ApplyComputerOnlyMatch(4);
        (void)variant::TakeQuickStartMatch();
        variant::OrvinManagerScript* manager = OpenOrvin(run.harness);
        if (manager == nullptr) return false;
        manager->StartInGame();
        run.harness.Advance(30.0);
        return Shoot(run.harness, fonts, out);
    };
    // Keyboard play on the 5 x 5 board: the focus ring on a token when several may move.
    shots["orvin_focus"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        variant::OrvinManagerScript* manager = OpenOrvinAgainstTheComputer(run.harness);
        if (manager == nullptr) return false;
        variant::OrvinLudoInGameScript* game = manager->orvinLudoInGameScript;
        // Plays on until the person can choose between at least two tokens, since the picture
        // needs a focus ring with somewhere to move.
        for (int i = 0; i < 2000 && OrvinOffer(*game, true) == nullptr; ++i) {
            run.harness.RunUntil([&] { return OrvinOffer(*game, false) != nullptr; }, 600.0);
            // Checked again after the wait: when a choice has just come up, the tap below would
            // take the first token and use up the very position that is wanted.
            if (OrvinOffer(*game, true) != nullptr) break;
            if (engine::TapArea* target = OrvinOffer(*game, false)) target->Tap();
        }
        // Tab brings the keyboard focus in and Right moves it along, so the ring is on a token
        // picked by the keys.
        run.harness.PressKey(engine::Key::Tab);
        run.harness.PressKey(engine::Key::Right);
        run.harness.Advance(0.1);
        return Shoot(run.harness, fonts, out);
    };
    // Keyboard play in Snakes and Ladders: the focus ring on the person's ringed token.
    shots["snakes_focus"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        // Sets up blue for the person against one computer; arguments that are refused fail the
        // shot before any scene is loaded.
        if (!snakes::ApplyQuickStart({"--match", "snakes", "--human", "Blue", "--computer", "1"})) return false;
        run.harness.LoadScene("SnakesLaddersInGame");
        auto* game = snakes::SnakesAndLadderGameScript::Instance;
        // Finds a token of the person that can be tapped now. Computer seats are left out, so the
        // loop below does not stop at one of their tokens.
        auto ringed = [&]() -> snakes::SL_GotuScript* {
            for (snakes::SL_PlayerScript* seat : game->Players)
                for (snakes::SL_GotuScript* gotu : seat->arrGotu)
                    if (!seat->isAI && gotu->boxCollider->IsEnabled()) return gotu;
            return nullptr;
        };
        // The wait also ends when the match is on screen, so a round then comes down to one press
        // of Space and 0.6 seconds for it to take effect. The 200 rounds cover at least 120
        // seconds of play.
        for (int i = 0; i < 200 && ringed() == nullptr; ++i) {
            run.harness.RunUntil([&] { return ringed() != nullptr || run.harness.IsShown("SnakesLaddersInGame"); }, 5.0);
            run.harness.PressSpace();
            run.harness.Advance(0.6);
        }
        run.harness.PressKey(engine::Key::Tab);
        run.harness.Advance(0.05);
        return Shoot(run.harness, fonts, out);
    };
    // The first-launch nickname screen with the key focus on its third avatar.
    shots["nickname_focus"] = [](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
        storage::PlayerProfile::SetisProfileInit(false);
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Advance(1.0);
        auto* screen = run.harness.FindAs<menus::AvatarNickNameScript>("AvatarNickNameScreen");
        // The third avatar is index 2, so the list must hold at least three tiles before it is
        // read.
        if (screen == nullptr || screen->listTiles.size() < 3) return false;
        auto* tile = dynamic_cast<engine::Button*>(screen->listTiles[2]->m_Background);
        // Tab is pressed until this tile reports the focus, so the shot does not depend on how
        // many controls come before it. The limit of 40 ends the search if the focus never gets
        // there, and a background that is not a button skips it.
        for (int i = 0; i < 40 && tile != nullptr && !tile->IsKeyFocused(); ++i) run.harness.PressKey(engine::Key::Tab);
        run.harness.Advance(0.5);
        return Shoot(run.harness, fonts, out);
    };
    for (auto& [name, shot] : shots::OnlineShots()) {
        // Adapts the online shots, which know only a harness and a function to shoot with. The
        // shot is copied into the lambda because the map it comes from is gone after the loop. The
        // inner lambda may hold references, as it is used only during the call. An online shot
        // with a name already in the map would replace the earlier one.
        shots[name] = [shot](AppRun& run, const platform::TtfFonts& fonts, const std::string& out) {
            return shot(run.harness, [&](const std::string& path) { return Shoot(run.harness, fonts, path); }, out);
        };
    }
    return shots;
}

}  // namespace

// Exits with 0 when every wanted picture was written, 1 when at least one failed or had an unknown
// name, and 2 when the output directory is missing from the command line.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: ludo-shots OUTDIR [NAME...]\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::map<std::string, Shot> shots = Shots();
    std::vector<std::string> wanted(argv + 2, argv + argc);
    // Without names every shot is taken, in alphabetical order because the map is sorted by key.
    if (wanted.empty())
        for (const auto& [name, shot] : shots) wanted.push_back(name);
    // Loaded once for all shots and declared outside the loop, so it outlives every AppRun that
    // points to it.
    platform::TtfFonts fonts;
    int iFailed = 0;
    for (const std::string& name : wanted) {
        auto it = shots.find(name);
        if (it == shots.end()) {
            std::fprintf(stderr, "ludo-shots: no shot named '%s'\n", name.c_str());
            // An unknown name counts as a failure but does not stop the shots after it.
            ++iFailed;
            continue;
        }
        // Built and destroyed within one pass of the loop, so the services of one shot are
        // uninstalled before the next run installs its own.
        AppRun run(fonts);
        // For example, the directory out and the shot alert give out/alert.png.
        if (!it->second(run, fonts, dir + "/" + name + ".png")) ++iFailed;
    }
    return iFailed == 0 ? 0 : 1;
}
