// One online client: the real lobby and match on the headless harness with the real room
// client, the clock run at a fixed multiple of wall time, and the local seat's die and tokens
// tapped by the computer's rule.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "classic/AIChoice.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/MatchDigest.h"
#include "classic/PlayerScript.h"
#include "core/IMultiplayerService.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Random.h"
#include "core/IDataDirectory.h"
#include "online/OnLineContainerScript.h"
#include "platform/common/FileDataDirectory.h"
#include "platform/headless/Harness.h"
#include "platform/net/RoomClient.h"
#include "platform/prefs/PreferenceStoreOpener.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/MainMenuScene.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"
#include "OnlineSim.h"

namespace sim {

namespace {

constexpr double ROLL_DELAY = 0.8;    // game seconds from the turn to the tap on the die
constexpr double CHOICE_DELAY = 0.5;  // game seconds from the offer to the tap on a token
constexpr double LINGER_AFTER_END = 4.0;
constexpr double FRAME_QUANTUM = 0.1;  // game seconds the clock must be behind before it moves
// Game seconds run at once before the computer looks at the board again: its taps come at most
// this late.
constexpr double MAX_STRETCH = 0.4;
// Longest sleep on the wall clock while nothing arrives and no tap is due. Messages wake the
// client at once; this only bounds how late the match's own timed messages (the end of a turn,
// a lost turn) leave: at 40x, 15 ms are 0.6 game seconds.
constexpr double IDLE_WALL_SECONDS = 0.015;

using Step = classic::PlayerScript::TurnStep;

class AutoPlayer {
public:
    explicit AutoPlayer(platform::Harness& harness) : m_harness(harness) {}

    void Drive(classic::LudoInGameScript& game) {
        classic::PlayerScript* seat = game.SelectedPlayer;
        m_fNextTapAt = NO_TAP;
        if (seat == nullptr || !seat->isMine || game.isGameOver) return;
        if (seat->turnStep != m_lastStep || seat != m_lastSeat) {
            m_lastStep = seat->turnStep;
            m_lastSeat = seat;
            m_fStepSince = m_harness.Now();
        }
        double fWaited = m_harness.Now() - m_fStepSince;
        if (seat->turnStep == Step::AwaitRoll && seat->m_Button != nullptr && seat->m_Button->IsEnabled()) {
            if (fWaited >= ROLL_DELAY) m_harness.Tap(seat->m_Button);
            else m_fNextTapAt = m_fStepSince + ROLL_DELAY;
        } else if (seat->turnStep == Step::AwaitChoice) {
            if (fWaited >= CHOICE_DELAY) TapChosenToken(*seat);
            m_fNextTapAt = m_fStepSince + CHOICE_DELAY;
        }
    }

    // Game time of the next tap the computer means to make (as of the last Drive), or NO_TAP.
    double NextTapAt() const { return m_fNextTapAt; }
    static constexpr double NO_TAP = 1e300;

private:
    void TapChosenToken(classic::PlayerScript& seat) {
        std::vector<classic::GotuScript*> offered;
        std::vector<classic::AICandidate> candidates;
        for (classic::GotuScript* gotu : seat.arrGotu) {
            if (!gotu->isTouchEnable) continue;
            int m = seat.iChaalNumber;
            offered.push_back(gotu);
            candidates.push_back({gotu->IsKillToOther(m), gotu->IsCanBeOpen(), gotu->IsCanBeSafe(m),
                                  gotu->IsCanBeLal(m), !gotu->isReadyToStart && gotu->IsNotSafe()});
        }
        if (offered.empty()) return;
        int iChosen = classic::AIChoice::Choose(candidates, [](int a, int b) { return engine::Random::Range(a, b); });
        if (iChosen < 0) iChosen = 0;
        m_harness.Tap(offered[static_cast<size_t>(iChosen)]->boxCollider);
        m_fStepSince = m_harness.Now();
    }

    platform::Harness& m_harness;
    classic::PlayerScript* m_lastSeat = nullptr;
    Step m_lastStep = Step::Idle;
    double m_fStepSince = 0;
    double m_fNextTapAt = NO_TAP;
};

void Print(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int PrintStoredCoins(const std::string& dataDir) {
    platform::PreferenceStoreOpener::Result opened = platform::PreferenceStoreOpener::Open(dataDir);
    if (!opened.isPersistent) {
        std::fprintf(stderr, "ludo-sim: %s\n", opened.message.c_str());
        return 1;
    }
    core::Service<core::IPreferenceStore>::Install(opened.store.get());
    Print("COINS " + std::to_string(storage::PlayerProfile::Coins()));
    core::Service<core::IPreferenceStore>::Install(nullptr);
    return 0;
}

int RunOnlineClient(const OnlineClientOptions& options) {
    // Declared before the harness: the harness removes the installed store as it goes.
    std::unique_ptr<core::IPreferenceStore> store;
    std::unique_ptr<platform::FileDataDirectory> files;
    platform::Harness::Options harnessOptions;
    harnessOptions.iSeed = options.iSeed;
    harnessOptions.fMaxStep = 0.1;
    // Coarse frames: animations step at 10 a second of game time, which keeps a client cheap at
    // many times real time; what the match decides never depends on the frame rate.
    harnessOptions.fFrameSeconds = 0.1f;
    platform::Harness harness(harnessOptions);
    platform::net::RoomClient rooms(harness.Engine().Events(), platform::net::RoomClient::Options{options.server});
    core::Service<core::IMultiplayerService>::Install(&rooms);
    scenes::RegisterLudoInGameScene();
    scenes::RegisterMainMenuScene();
    engine::Random::Seed(options.iSeed);
    // The game's log lines (refused messages among them) go to stderr, stamped with game time.
    Util::SetLogListener([&harness](Util::LogLevel, std::string_view line) {
        std::fprintf(stderr, "[%.2f] %.*s\n", harness.Now(), static_cast<int>(line.size()), line.data());
    });

    if (!options.dataDir.empty()) {
        platform::PreferenceStoreOpener::Result opened = platform::PreferenceStoreOpener::Open(options.dataDir);
        store = std::move(opened.store);
        core::Service<core::IPreferenceStore>::Install(store.get());
        // The kept matches go there too, as the app keeps them: `ludo-parvel --replay` plays them.
        files = std::make_unique<platform::FileDataDirectory>(options.dataDir);
        core::Service<core::IDataDirectory>::Install(files.get());
    }
    storage::PlayerProfile::SetPlayerName(options.name);
    // A profile kept in a data directory keeps its coins from run to run.
    if (options.dataDir.empty() || !storage::PlayerProfile::isProfileInit()) storage::PlayerProfile::SetCoins(700);
    storage::PlayerProfile::SetisProfileInit(true);
    storage::PlayerProfile::IsFriendMode = true;
    storage::PlayerProfile::IsCreateRoom = options.joinCode.empty();
    if (!options.joinCode.empty()) storage::PlayerProfile::RoomCode = options.joinCode;
    storage::Settings::EnterOnlinePlay();

    bool isEnded = false;
    double fEndedAt = 0;
    classic::LudoInGameScript::_OnTurn = [&](const classic::LudoInGameScript& game) {
        std::string digest = classic::MatchDigest::Of(game);
        if (game.isGameOver) {
            Print("END " + digest);
            isEnded = true;
            fEndedAt = harness.Now();
        } else {
            Print("D " + std::to_string(game.iTurnCount) + " " + digest);
        }
    };
    harness.LoadScene("LudoInGame");

    AutoPlayer player(harness);
    bool isRoomPrinted = false;
    bool isMatchPrinted = false;
    size_t iAlertsLogged = 0;
    int iResult = 1;
    const auto wallStart = std::chrono::steady_clock::now();
    const double fGameStart = harness.Now();
    for (;;) {
        double fWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (fWall > options.fWallLimit) {
            Print("TIMEOUT");
            break;
        }
        double fOwed = fGameStart + fWall * options.fTimeScale - harness.Now();
        if (fOwed < FRAME_QUANTUM && !harness.Engine().Events().IsEmpty()) {
            // A message came in: take it now, with the little time the clock owes.
            fOwed = std::max(fOwed, 1e-3);
        } else if (fOwed < FRAME_QUANTUM) {
            // Caught up: sleep until the computer's next tap is due or the idle bound passes,
            // unless a message comes first; then take the whole stretch at once (the harness
            // jumps over what needs no frames).
            const double fWakeGame = std::max(player.NextTapAt(), harness.Now() + FRAME_QUANTUM);
            const double fWakeWall = std::min((fWakeGame - fGameStart) / options.fTimeScale, fWall + IDLE_WALL_SECONDS);
            harness.Engine().Events().WaitUntil(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                std::chrono::duration<double>(fWakeWall)));
            continue;
        }
        harness.Advance(std::min(fOwed, MAX_STRETCH));
        // Nobody answers alerts here; the log says which came up.
        for (const auto& alerts = harness.Alerts().All(); iAlertsLogged < alerts.size(); ++iAlertsLogged) {
            std::fprintf(stderr, "[%.2f] alert: %s: %s\n", harness.Now(), alerts[iAlertsLogged].title.c_str(),
                         alerts[iAlertsLogged].message.c_str());
        }
        auto* game = classic::LudoInGameScript::Instance;
        if (game == nullptr) {
            // Sent home: the lobby gave up, or in the match the lives, the idle guard or the
            // connection ran out.
            Print("MENU " + std::to_string(harness.Now() - fGameStart));
            Print("COINS " + std::to_string(storage::PlayerProfile::Coins()));
            Print("LEFT");
            break;
        }
        if (!isMatchPrinted && !game->Players.empty()) {
            isMatchPrinted = true;
            Print("COINS " + std::to_string(storage::PlayerProfile::Coins()));  // the stake is taken
        }
        auto* lobby = dynamic_cast<online::OnLineContainerScript*>(game->onLineContainerScript);
        if (lobby != nullptr && lobby->ActiveInHierarchy()) {
            const core::RoomInfo* room = rooms.CurrentRoom();
            if (!isRoomPrinted && room != nullptr && options.joinCode.empty()) {
                Print("ROOM " + room->name);
                isRoomPrinted = true;
            }
            if (room != nullptr && room->PlayerCount() >= options.iSeats && lobby->m_GoButton != nullptr &&
                lobby->m_GoButton->ActiveInHierarchy() &&
                static_cast<int>(storage::Settings::dicOnlinePlayers.size()) >= options.iSeats) {
                harness.Tap(lobby->m_GoButton);
            }
            if (lobby->m_TimeOutScreen != nullptr && lobby->m_TimeOutScreen->ActiveSelf()) {
                Print("TIMEDOUT");
                break;
            }
            // An alert in the lobby (a refused room, a lost link) waits for a player's Ok: the
            // match will not start.
            if (const auto* alert = harness.Alerts().Open()) {
                Print("LOBBY-ALERT " + alert->title + ": " + alert->message);
                break;
            }
        } else if (!options.isIdle) {
            player.Drive(*game);
        }
        if (isEnded && harness.Now() - fEndedAt > LINGER_AFTER_END) {
            iResult = 0;
            break;
        }
    }
    classic::LudoInGameScript::_OnTurn = nullptr;
    if (rooms.InRoom()) rooms.LeaveRoom();
    rooms.Disconnect();
    harness.Frames(2);
    core::Service<core::IMultiplayerService>::Install(nullptr);
    Util::SetLogListener({});
    return iResult;
}

}  // namespace sim
