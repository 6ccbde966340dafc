/*
 * Runs a classic match from set-up to results. OnStarted either goes straight to InitApp or,
 * online, leaves it to ReadyForGame, which first binds players to seats; InitApp lays out the
 * squares and paths, then starts the seats on them. From there the match is a loop: GiveTurn hands
 * the die to SelectedPlayer, the seat reports back through PlayerCallBack, and NextPlayerChaal
 * picks the next index or calls EndMatch. Players and iPlayerIndex are shared by that loop and by
 * player removal, so both must change together. Waits are coroutines, and isGameOver stops a turn
 * change that is still pending when the match ends.
 */
#include "classic/LudoInGameScript.h"

#include <algorithm>
#include <utility>

#include "classic/GotuScript.h"
#include "classic/ISeatRelay.h"
#include "classic/LudoTileScript.h"
#include "match/MatchRecorder.h"
#include "match/MatchAds.h"
#include "match/MatchSettings.h"
#include "match/MatchSounds.h"
#include "classic/OutOfLiveScreenScript.h"
#include "match/PauseScreenScript.h"
#include "classic/PlayerScript.h"
#include "match/PodiumScreen.h"
#include "classic/ShowInfoScreen.h"
#include "match/TurnOrder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"

namespace classic {

using match::MatchAds;
using match::MatchSettings;
using match::MatchSounds;
using match::TurnOrder;

namespace {

constexpr float HIDE_TILES_DELAY = 0.01f;
// Added after the pacing wait: a turn reported with 0.5 s left on the gate passes on 0.8 s later.
constexpr float ONLINE_NEXT_TURN_DELAY = 0.3f;
constexpr float OFFLINE_NEXT_TURN_DELAY = 1.0f;
constexpr float PODIUM_TOP_OFFSET = 550.0f;
constexpr float PODIUM_BOARD_SCALE = 0.83f;
constexpr float SCALE_STEP_SECONDS = 0.1f;

// Accepts nullptr, because several panels and layouts are optional or built late; callers need no
// check of their own.
void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

// A panel that does not exist counts as one that is not showing.
bool IsUp(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

}  // namespace

bool LudoInGameScript::IsOnline() { return MatchSettings::Get().isOnLineMode(); }

// Two seats means fewer than two computer players; the online test comes first, so leftover AI
// settings cannot choose this layout for an online match.
bool LudoInGameScript::IsTwoSeatMatch() {
    const MatchSettings& settings = MatchSettings::Get();
    return !IsOnline() && settings.IsAiMode() && settings.iAiCounrt() < 2;
}

// Feeds one die value to three listeners: the match's dice statistics, the recorder (online only)
// and the observer. Offline each seat not played by the computer counts as the player's own;
// online only the seat with isMine does. Without a live controller the statistics are skipped, but
// the other two are still told.
void LudoInGameScript::NoteRoll(const PlayerScript* seat, int iValue) {
    if (seat == nullptr) return;
    if (Instance != nullptr) {
        // A replay's rolls were counted when the match was played.
        const bool isOwnPlayer =
            !seat->isAI && (!IsOnline() || seat->isMine) && !match::MatchRecorder::IsPlayingBack();
        Instance->diceStats.Record(seat->ColourName(), iValue, isOwnPlayer);
    }
    if (IsOnline()) match::MatchRecorder::NoteOnlineRoll(seat->ColourName(), iValue);
    if (_OnRoll) _OnRoll(*seat, iValue);
}

// [SECTION] Lifecycle

void LudoInGameScript::OnCreated() {
    fCallBackWaitingTime = 0;
    fLoadingTime = 3;
    MatchSettings::Get().SetiWinnerPos(0);
    MatchSettings::Get().SetIsSnakeAndLadderMode(false);
    Instance = this;
}

void LudoInGameScript::OnDestroyed() {
    // Cleared only if it still points here, so a controller created before this one is destroyed
    // keeps its own registration.
    if (Instance == this) Instance = nullptr;
    // Left before the results (nothing happens when they showed).
    match::MatchRecorder::End(false, MatchSettings::Get().arrWinnerList());
    // The top banner belongs to this screen (against one computer); the next screen has its
    // own header there.
    MatchAds::HideBannerTop();
}

// Prepares what both kinds of match share, then splits: offline builds the board at once, online
// shows the lobby and stops. The winner list is emptied here because EndMatch only appends to it.
void LudoInGameScript::OnStarted() {
    MatchSettings& settings = MatchSettings::Get();
    bool isOnline = IsOnline();
    SetShown(m_InfoButton, isOnline);
    if (engine::Engine* engine = engine::Engine::Current()) {
        loop_BG_Sound_Manager = engine->FindDeep("LoopBGSoundManager");
    }
    settings.arrWinnerList().clear();
    bool isTwoSeat = IsTwoSeatMatch();
    SetShown(m_AI_Board, isTwoSeat);
    // The two layouts exclude each other; InitPlayers later hides the four-seat places that nobody
    // takes.
    for (PlayerScript* seat : arrPlayers) SetShown(seat, !isTwoSeat);
    for (PlayerScript* seat : arrAiPlayers) SetShown(seat, isTwoSeat);
    SetMeddelTopOffset(PLAYING_TOP_OFFSET);
    if (m_PauseButton != nullptr) m_PauseButton->SetOnTap([this] { PauseButtonOnTap(m_PauseButton); });
    if (m_InfoButton != nullptr) m_InfoButton->SetOnTap([this] { InfoButtonOnTap(m_InfoButton); });
    if (isOnline) {
        // A new online game: a lost link from an earlier one must not silence this one's alert.
        settings.SetisDisconnet(false);
        SetShown(onLineContainerScript, true);
        return;  // the lobby calls ReadyForGame when the room starts
    }
    SetShown(onLineContainerScript, false);
    InitApp();
}

// Reads the back and P keys and runs down the pacing gate, which PlayerCallBack sets again at the
// end of each online turn.
void LudoInGameScript::OnUpdate(float dt) {
    if (engine::Input::IsBackPressed()) HandleBackKey();
    // P opens and closes the pause panel, and does nothing while another panel is up.
    // In a replay, P pauses the replay instead (its bar reads the key).
    if (engine::Input::GetKeyDown(engine::Key::P) && !match::MatchRecorder::IsPlayingBack() && !IsUp(podiumScreen) &&
        !IsUp(outOfLiveScreen) &&
        !IsUp(onLineContainerScript) && (IsUp(pauseScreenScript) || !isGameOver)) {
        // An open pause panel can be closed even after the match is over, but a new one opens only
        // while isGameOver is false.
        if (match::PauseScreenScript* pause = PauseScreen()) pause->SetActive(!pause->ActiveSelf());
    }
    // Stops at 0, so time spent idle is not saved up as a negative wait for the next turn.
    fCallBackWaitingTime = std::max(0.0f, fCallBackWaitingTime - dt);
}

// Gives the key to the first panel that wants it: out of lives, results, lobby, pause. A lobby
// that declines by returning false lets the key fall through to the pause panel. With none of them
// up, it opens the pause panel, unless the match is over.
void LudoInGameScript::HandleBackKey() {
    if (match::MatchRecorder::IsPlayingBack()) return;  // the replay's bar leaves
    if (IsUp(outOfLiveScreen)) {
        outOfLiveScreen->OkButtonOnTap(nullptr);
    } else if (IsUp(podiumScreen)) {
        podiumScreen->HomeButtonTap(nullptr);
    } else if (IsUp(onLineContainerScript) && _LobbyBackAction && _LobbyBackAction()) {
        // the lobby took the key
    } else if (IsUp(pauseScreenScript)) {
        pauseScreenScript->SetActive(false);
    } else if (!isGameOver) {
        SetShown(PauseScreen(), true);
    }
}

// Builds the panel on first use and keeps it. Without a builder the result is nullptr, which
// callers must allow for; a builder that is set has to return a real panel, since the callback is
// stored in it at once. That callback removes a player by name.
match::PauseScreenScript* LudoInGameScript::PauseScreen() {
    if (pauseScreenScript == nullptr && _BuildPauseScreen) {
        pauseScreenScript = _BuildPauseScreen();
        pauseScreenScript->_CallBack = [this](const std::string& name) { RemodePlayer(name); };
    }
    return pauseScreenScript;
}

bool LudoInGameScript::IsPanelUp() const {
    return IsUp(pauseScreenScript) || IsUp(podiumScreen) || IsUp(onlinePodiumScreen) || IsUp(outOfLiveScreen);
}

void LudoInGameScript::SetMeddelTopOffset(float fOffset) {
    fMeddelTopOffset = fOffset;
    if (m_MeddelContainer == nullptr) return;
    // The panel hangs from the top edge: its own top sits fOffset below it.
    float fHalfHeight = fMaxLudoBoardWidth / 2;
    // The panel is treated as a square as wide as the board area. With the default top of 960 and
    // width of 1080, the playing offset of 140 gives y = 960 - 140 - 540 = 280, and the results
    // offset of 550 gives -130.
    m_MeddelContainer->SetPosition(0, fMeddelTop - fOffset - fHalfHeight);
}

// [SECTION] Board

void LudoInGameScript::InitLoduBoard() {
    // The square's width is a whole number and the board is sized as SIDE times it, so the picture
    // matches the grid even when the area's width does not divide evenly.
    int w = ClassicBoard::TileWidth(static_cast<int>(fMaxLudoBoardWidth));
    float fSide = static_cast<float>(w * ClassicBoard::SIDE);
    if (LudoBoard != nullptr) LudoBoard->SetSize(fSide, fSide);
    table->fCellWidth = static_cast<float>(w);
    table->fCellHeight = static_cast<float>(w);
    table->iMaxPerLine = ClassicBoard::SIDE;
    table->pivot = engine::Grid::Pivot::Center;
    listTiles.clear();
    // The squares' backgrounds show only until HideTilesBg: with nothing drawn they start hidden.
    const bool isBackgroundShown = !IsLooksSkipped();
    for (int k = 1; k <= ClassicBoard::TILE_COUNT; ++k) {
        std::unique_ptr<LudoTileScript> tile = prfb_ChessPiece ? prfb_ChessPiece() : LudoTileScript::Create(ClassicBoard::IsPathSquare(k));
        tile->SetName(std::to_string(k));
        tile->SetPosition(0, 0);
        tile->SetScale(1.0f);
        // Set up before it joins the board, so that the widgets it hides never show.
        tile->SetValues(k, static_cast<float>(w));
        if (!isBackgroundShown) tile->sprite->SetActive(false);
        // The grid takes ownership of the square; listTiles keeps a plain pointer, in number
        // order, which TileByNumber depends on.
        listTiles.push_back(table->AddChild(std::move(tile)));
    }
    table->Reposition();
    GetPath();
    CancelInvoke("HideTilesBg");
    Invoke("HideTilesBg", HIDE_TILES_DELAY, [this] { HideTilesBg(); });
}

// Numbers start at 1 and the list at 0, so square 1 is listTiles[0]. Zero, negative numbers and
// numbers past the end give nullptr.
LudoTileScript* LudoInGameScript::TileByNumber(int k) const {
    if (k < 1 || k > static_cast<int>(listTiles.size())) return nullptr;
    return listTiles[static_cast<size_t>(k - 1)];
}

std::vector<LudoTileScript*> LudoInGameScript::PathOf(std::span<const int> indices) const {
    std::vector<LudoTileScript*> path;
    path.reserve(indices.size());
    for (int k : indices) {
        if (LudoTileScript* tile = TileByNumber(k)) path.push_back(tile);
    }
    return path;
}

// Rebuilds the walking and emoji paths of the four colours and files them under the seat names,
// the keys InitPlayers and AI_InitPlayers use to hand each seat its route.
void LudoInGameScript::GetPath() {
    listRedPath = PathOf(listRedPathTileIndex);
    listGreenPath = PathOf(listGreenPathTileIndex);
    listYelloPath = PathOf(listYellowPathTileIndex);
    listBluePath = PathOf(listBluePathTileIndex);
    dicPaths.clear();
    dicPaths["RedPlayer"] = listRedPath;
    dicPaths["GreenPlayer"] = listGreenPath;
    dicPaths["BluePlayer"] = listBluePath;
    dicPaths["YellowPlayer"] = listYelloPath;
    // An emoji flies over squares as over any node.
    const auto flight = [this](std::span<const int> indices) {
        const std::vector<LudoTileScript*> squares = PathOf(indices);
        return std::vector<engine::Node*>(squares.begin(), squares.end());
    };
    listRedEmojiPath = flight(listRedEmojiPathIndex);
    listGreenEmojiPath = flight(listGreenEmojiPathIndex);
    listBlueEmojiPath = flight(listBlueEmojiPathIndex);
    listYellowEmojiPath = flight(listYellowEmojiPathIndex);
    dicEmojiPaths.clear();
    dicEmojiPaths["RedPlayer"] = listRedEmojiPath;
    dicEmojiPaths["GreenPlayer"] = listGreenEmojiPath;
    dicEmojiPaths["BluePlayer"] = listBlueEmojiPath;
    dicEmojiPaths["YellowPlayer"] = listYellowEmojiPath;
}

void LudoInGameScript::HideTilesBg() {
    CancelInvoke("HideTilesBg");
    for (LudoTileScript* tile : listTiles) SetShown(tile->sprite, false);
}

// Pulses the nodes one after another, 0.1 s each: five nodes with a delay of 0.5 s are done after
// about 1 s. The list is taken by value because the coroutine outlives the call, but the nodes
// themselves must stay alive until it ends.
engine::Routine LudoInGameScript::CallToScale(float delay, std::vector<engine::Node*> list) {
    co_await engine::WaitForSeconds(delay);
    for (engine::Node* node : list) {
        node->TweenScale({1.2f, 1.2f}, SCALE_STEP_SECONDS);
        node->TweenColor(engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, SCALE_STEP_SECONDS);
        co_await engine::WaitForSeconds(SCALE_STEP_SECONDS);
        // Both tweens are stopped before the reset, so neither can write over the plain scale and
        // tint. The node ends at scale 1 and white, whatever it had before.
        node->StopTween(engine::TweenKind::Scale);
        node->StopTween(engine::TweenKind::Color);
        node->SetScale(1.0f);
        node->SetTint(engine::Color::White());
    }
}

// [SECTION] Set-up

void LudoInGameScript::InitApp() {
    if (IsOnline()) SetShown(m_LoadingScreen, true);
    InitLoduBoard();
    if (IsTwoSeatMatch()) {
        AI_InitPlayers();
    } else {
        StartRoutine(InitPlayers());
    }
    ShowBannerAds();
}

// Seats the online players so that the local one sits in the first place, while colours and turn
// order stay the same on each device. It works from a sorted copy and empties listOnlinePlayers,
// then fills arrOfPlayers, which InitPlayers reads, so InitApp has to come last.
void LudoInGameScript::ReadyForGame(bool /*isValue*/) {
    MatchSettings& settings = MatchSettings::Get();
    settings.arrOfPlayers().clear();
    settings.SetIsAiMode(false);
    std::vector<OnlinePlayer> sorted = listOnlinePlayers;
    // View ids give the devices one common order; colours and the first turn are both derived from
    // it.
    std::sort(sorted.begin(), sorted.end(),
              [](const OnlinePlayer& a, const OnlinePlayer& b) { return a.iViewId < b.iViewId; });
    listOnlinePlayers.clear();
    int n = static_cast<int>(sorted.size());
    // Index of the local player in the sorted order; it stays 0 if no relay is the local player's.
    int i = 0;
    for (int j = 0; j < n; ++j) {
        if (sorted[static_cast<size_t>(j)].relay != nullptr && sorted[static_cast<size_t>(j)].relay->IsMine()) {
            i = j;
            break;
        }
    }
    iBluePlayerIndex = i;

    // Seats in board order Blue, Red, Green, Yellow; colours follow the sorted order.
    enum Colour { Blue, Red, Green, Yellow, None };
    std::vector<Colour> colours = n == 2 ? std::vector<Colour>{Blue, Green}
                                 : n == 3 ? std::vector<Colour>{Blue, Red, Green}
                                          : std::vector<Colour>{Blue, Red, Green, Yellow};
    // Which player (index into sorted) sits on each seat, and the picture turn.
    std::vector<int> seatOf(4, -1);
    float fTurn = 0.0f;
    if (n == 2) {
        // Two players sit opposite each other. For the second player (i = 1) the Blue seat gets
        // player 1 in green, the Green seat gets player 0 in blue, and the picture turns by 180
        // degrees.
        seatOf = {i, -1, 1 - i, -1};
        fTurn = i == 0 ? 0.0f : 180.0f;
    } else {
        for (int s = 0; s < 4; ++s) {
            // Walks round the board from the local player. With three players and i = 1 the seats
            // get players 1, 2, none and 0: index 3 is past the end, so the Green seat stays
            // empty.
            int p = (i + s) % 4;
            seatOf[static_cast<size_t>(s)] = p < n ? p : -1;
        }
        fTurn = 90.0f * static_cast<float>(i);
    }
    if (m_LudoBoardArea != nullptr) m_LudoBoardArea->SetRotation(fTurn);
    const char* seatNames[4] = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};
    std::vector<std::string> used;
    for (int s = 0; s < 4 && s < static_cast<int>(arrPlayers.size()); ++s) {
        int p = seatOf[static_cast<size_t>(s)];
        if (p < 0) continue;
        PlayerScript* seat = arrPlayers[static_cast<size_t>(s)];
        const OnlinePlayer& player = sorted[static_cast<size_t>(p)];
        seat->SetOnlinePlayer(player.relay, player.node);
        // The colour belongs to the player's sorted index and not to the seat, so a player looks
        // the same on each device wherever they sit.
        Colour c = colours[static_cast<size_t>(p)];
        seat->SetColor(c == Blue, c == Red, c == Green, c == Yellow);
        used.push_back(seatNames[s]);
    }
    // arrOfPlayers lists the seats in the order Red, Green, Yellow, Blue.
    for (const char* key : {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"}) {
        if (std::find(used.begin(), used.end(), key) != used.end()) settings.arrOfPlayers().push_back(key);
    }
    SetShown(onLineContainerScript, false);
    InitApp();
}

// Starts the turn of SelectedPlayer, which must be set beforehand. The other seats are disabled
// first so that only one can act; the seat later ends its turn through the callback, which leads
// back here by way of NextPlayerChaal.
void LudoInGameScript::GiveTurn() {
    for (PlayerScript* seat : Players) seat->DisablePlayer();
    iTurnCount += 1;
    SelectedPlayer->PlayArrowAnim(iLastChaalNumber, [this](int v) { PlayerCallBack(v); }, true);
    if (_OnTurn) _OnTurn(*this);
}

// Picks the seats named in arrOfPlayers, starts them, chooses who begins and gives the first turn.
// Players keeps the board order of arrPlayers, which is therefore the turn order. The loading
// panel is taken down fLoadingTime seconds later, while play is already under way.
engine::Routine LudoInGameScript::InitPlayers() {
    MatchSettings& settings = MatchSettings::Get();
    Players.clear();
    const std::vector<std::string>& inPlay = settings.arrOfPlayers();
    if (match::MatchRecorder::IsPlayingOnline()) ShowPlayerColours(match::MatchRecorder::Playing());
    for (PlayerScript* seat : arrPlayers) {
        bool isTakingPart = std::find(inPlay.begin(), inPlay.end(), seat->Name()) != inPlay.end();
        seat->SetActive(isTakingPart);
        if (!isTakingPart) continue;
        seat->isAI = settings.IsAiMode() && seat->Name() != settings.PlayerNameInAiMode();
        seat->Init(dicPaths[seat->Name()], dicEmojiPaths[seat->Name()], true,
                   [this](const std::string& name) { RemodePlayer(name); });
        Players.push_back(seat);
    }
    if (Players.empty()) co_return;
    int iCount = static_cast<int>(Players.size());
    int iFirst = 0;
    if (IsOnline()) {
        // Finds the seat of sorted player 0, who begins on each device. With three players and
        // local index 1, Players holds 1, 2, 0, and 3 - 1 = 2 picks player 0.
        iFirst = iBluePlayerIndex == 0 ? 0 : iCount - iBluePlayerIndex;
        // Kept for its replay: the seats as bound, their players' names and colours.
        std::vector<std::string> names, colours;
        // Names and colours run parallel to arrOfPlayers (Red, Green, Yellow, Blue), whereas
        // iFirst is an index into Players, whose order starts with Blue.
        for (const std::string& key : inPlay) {
            auto seat = std::find_if(Players.begin(), Players.end(), [&](const PlayerScript* s) { return s->Name() == key; });
            names.push_back(seat != Players.end() ? (*seat)->PlayerName : std::string());
            colours.push_back(seat != Players.end() ? (*seat)->OnlineColourKey() : key);
        }
        match::MatchRecorder::BeginOnline(inPlay, names, colours, iFirst);
    } else if (match::MatchRecorder::IsPlayingOnline()) {
        // Clamped because the recorded index is used directly to pick from Players.
        iFirst = std::clamp(match::MatchRecorder::Playing().iFirstSeat, 0, iCount - 1);
    } else {
        iFirst = engine::Random::Range(0, iCount);
    }
    iPlayerIndex = iFirst;
    SelectedPlayer = Players[static_cast<size_t>(iPlayerIndex)];
    GiveTurn();
    co_await engine::WaitForSeconds(fLoadingTime);
    SetShown(m_LoadingScreen, false);
}

void LudoInGameScript::ShowPlayerColours(const match::MatchRecord& record) {
    const char* order[4] = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};
    for (size_t i = 0; i < record.arrOfPlayers.size() && i < record.arrOnlineColours.size(); ++i) {
        const std::string& colour = record.arrOnlineColours[i];
        for (PlayerScript* seat : arrPlayers) {
            if (seat->Name() != record.arrOfPlayers[i]) continue;
            seat->SetColor(colour == "BluePlayer", colour == "RedPlayer", colour == "GreenPlayer", colour == "YellowPlayer");
            if (seat->Name() != order[0] || m_LudoBoardArea == nullptr) continue;
            // The board picture turned as online: the bottom-left seat's colour at the bottom left.
            for (int k = 0; k < 4; ++k) {
                // The same turn as in ReadyForGame: a green player at the Blue seat is k = 2,
                // which gives 180 degrees.
                if (colour == order[k]) m_LudoBoardArea->SetRotation(90.0f * static_cast<float>(k));
            }
        }
    }
}

// Seats up to two players on the small layout. Here the colour comes from the key in arrOfPlayers
// and not from the seat's name, so flags and paths are looked up by that key.
void LudoInGameScript::AI_InitPlayers() {
    MatchSettings& settings = MatchSettings::Get();
    Players.clear();
    const std::vector<std::string>& inPlay = settings.arrOfPlayers();
    for (size_t index = 0; index < 2 && index < arrAiPlayers.size() && index < inPlay.size(); ++index) {
        PlayerScript* seat = arrAiPlayers[index];
        const std::string& key = inPlay[index];
        seat->isAI = key != settings.PlayerNameInAiMode();
        seat->isRed = key == "RedPlayer";
        seat->isBlue = key == "BluePlayer";
        seat->isGreen = key == "GreenPlayer";
        seat->isYellow = key == "YellowPlayer";
        seat->Init(dicPaths[key], dicEmojiPaths[key], true, [this](const std::string& name) { RemodePlayer(name); });
        Players.push_back(seat);
    }
    if (Players.empty()) return;
    iPlayerIndex = 0;
    // The order is shuffled after both seats are set up, and index 0 begins, so the shuffle also
    // decides who starts.
    Players = TurnOrder::Shuffle(Players, [](int a, int b) { return engine::Random::Range(a, b); });
    SelectedPlayer = Players[0];
    GiveTurn();
}

// [SECTION] Turns

void LudoInGameScript::PlayerCallBack(int lastChaalNumber) {
    if (_OnTurnEnd) _OnTurnEnd(*this);
    if (IsOnline()) {
        // The remaining wait is handed over as a copy before the gate is set again. A second
        // report 0.3 s after the first therefore waits the 0.5 s still left.
        StartRoutine(PlayerCallBackOnline(fCallBackWaitingTime, lastChaalNumber));
        fCallBackWaitingTime = PACING_SECONDS;
        return;
    }
    iLastChaalNumber = lastChaalNumber;
    StartRoutine(NextPlayerChaal(false, OFFLINE_NEXT_TURN_DELAY));
}

engine::Routine LudoInGameScript::PlayerCallBackOnline(float fWait, int lastChaalNumber) {
    co_await engine::WaitForSeconds(fWait);
    iLastChaalNumber = lastChaalNumber;
    StartRoutine(NextPlayerChaal(false, ONLINE_NEXT_TURN_DELAY));
}

// Passes the turn on or ends the match. With isNoNeedToInc the search starts at the current index
// instead of the one after it, which RemoveSeat needs once a seat has been erased there.
engine::Routine LudoInGameScript::NextPlayerChaal(bool isNoNeedToInc, float delay) {
    // Offline the turn passes on the next frame, whatever the delay asked for.
    co_await engine::WaitForSeconds(IsOnline() ? delay : 0.0f);
    // Tested after the wait, because a player leaving in the meantime may already have ended the
    // match.
    if (isGameOver) co_return;
    const std::vector<bool>& finished = TurnOrder::FinishedFlags(Players, listFinished);
    if (TurnOrder::IsMatchOver(finished)) {
        EndMatch();
        co_return;
    }
    int iNext = TurnOrder::NextIndex(finished, iPlayerIndex,
                                     isNoNeedToInc ? TurnOrder::Advance::Stay : TurnOrder::Advance::Next);
    iPlayerIndex = iNext;
    SelectedPlayer = Players[static_cast<size_t>(iPlayerIndex)];
    GiveTurn();
}

// Closes the match once: the flag is set first, then the seats that have not finished are appended
// to the winner list in turn order, behind the names already there. Removed seats are no longer in
// Players and so are not added. The recorder needs the completed list, so it comes after.
void LudoInGameScript::EndMatch() {
    isGameOver = true;
    MatchSettings& settings = MatchSettings::Get();
    for (PlayerScript* seat : Players) {
        if (!seat->bIsFullFinish) settings.arrWinnerList().push_back(seat->PlayerName);
    }
    for (PlayerScript* seat : Players) seat->DisablePlayer();
    match::MatchRecorder::End(true, settings.arrWinnerList());
    if (_OnTurn) _OnTurn(*this);
    StartRoutine(CallShowPodium());
}

engine::Routine LudoInGameScript::CallShowPodium() {
    co_await engine::WaitForSeconds(PODIUM_DELAY);
    // Uses the field and not PauseScreen(), so a panel that was never opened is not built just to
    // be hidden.
    SetShown(pauseScreenScript, false);
    SetShown(m_EmojiScreen, false);
    MatchSettings& settings = MatchSettings::Get();
    if (IsOnline()) {
        // Results that already stand are left alone, so the board is not lowered nor the ranking
        // filled in again.
        if (IsUp(onlinePodiumScreen)) co_return;
        for (PlayerScript* seat : Players) {
            seat->DisablePlayer();
            for (GotuScript* gotu : seat->arrGotu) gotu->StopRingAnim();
        }
        SetMeddelTopOffset(PODIUM_TOP_OFFSET);
        if (m_MeddelContainer != nullptr) m_MeddelContainer->SetScale(PODIUM_BOARD_SCALE);
        // The lowered board runs under where the bottom seats sit: the results show the board alone.
        SetShown(Child("m_Seats"), false);
        // Once this panel is up, both ways of removing a player return at once, so later
        // departures do not change the results.
        SetShown(onlinePodiumScreen, true);
        if (_ShowOnlinePodium) _ShowOnlinePodium(settings.arrWinnerList());
        co_return;
    }
    if (podiumScreen != nullptr) {
        podiumScreen->SetActive(true);
        const std::vector<std::string>& winners = settings.arrWinnerList();
        podiumScreen->UpdatePodiumRank(winners, match::PodiumScreen::BadgesInFinishingOrder(Players, winners.size()));
    }
}

// Removes the first seat with this name, and separately the name from arrOfPlayerName, which
// happens even when no seat matches. The match ends if too few seats are left.
void LudoInGameScript::RemodePlayer(const std::string& removeName) {
    if (IsUp(onlinePodiumScreen)) return;
    MatchSettings& settings = MatchSettings::Get();
    auto it = std::find_if(Players.begin(), Players.end(),
                           [&](const PlayerScript* seat) { return seat->PlayerName == removeName; });
    if (it != Players.end()) RemoveSeat(it);
    std::vector<std::string>& names = settings.arrOfPlayerName();
    if (auto name = std::find(names.begin(), names.end(), removeName); name != names.end()) names.erase(name);
    EndMatchIfOneLeft();
}

void LudoInGameScript::RemodeOnlinePlayer(int ownerId) {
    if (IsUp(onlinePodiumScreen)) return;
    auto it = std::find_if(Players.begin(), Players.end(),
                           [&](const PlayerScript* seat) { return seat->iOwnerId == ownerId; });
    if (it == Players.end()) return;
    // Noted before the removal, because erasing from Players makes the iterator unusable.
    match::MatchRecorder::NoteOnlineLeave((*it)->ColourName());
    RemoveSeat(it);
    EndMatchIfOneLeft();
}

// Needs a valid iterator into Players. The seat is erased before RemovePlayer runs on it, so by
// then the turn order no longer includes it.
void LudoInGameScript::RemoveSeat(std::vector<PlayerScript*>::iterator it) {
    PlayerScript* seat = *it;
    // A seat before the one in turn shifts the turn's index back by one, so the same seat
    // keeps the turn; the removed seat's own turn goes to the seat that moves into its place.
    size_t iRemoved = static_cast<size_t>(it - Players.begin());
    Players.erase(it);
    if (seat == SelectedPlayer) {
        // If this removal also ends the match, EndMatchIfOneLeft sets isGameOver and the waiting
        // routine gives no further turn.
        StartRoutine(NextPlayerChaal(true, 1));
    } else if (iRemoved < static_cast<size_t>(iPlayerIndex) && iPlayerIndex > 0) {
        // With seats A, B, C, D and C in turn (index 2), removing A leaves B, C, D, and index 1 is
        // still C.
        iPlayerIndex -= 1;
    }
    seat->RemovePlayer();
}

void LudoInGameScript::EndMatchIfOneLeft() {
    // The isGameOver test keeps a departure during the delay before the results from ending the
    // match a second time.
    if (!isGameOver && TurnOrder::IsMatchOver(TurnOrder::FinishedFlags(Players, listFinished))) EndMatch();
}

// [SECTION] Buttons

void LudoInGameScript::ShowBannerAds() {
    MatchSettings& settings = MatchSettings::Get();
    MatchAds::HideBannerTop();
    MatchAds::HideBannerBottom();
    if (settings.IsAiMode() && settings.iAiCounrt() <= 1) {
        MatchAds::ShowBannerTop();
    } else if (!match::MatchRecorder::IsPlayingBack()) {  // a replay's bar stands there
        MatchAds::ShowBannerBottom();
    }
}

void LudoInGameScript::PauseButtonOnTap(engine::Node* /*go*/) {
    // After the end the button is ignored, so the pause panel cannot be opened over the coming
    // results.
    if (isGameOver) return;
    MatchSounds::PlayButtonTap();
    SetShown(PauseScreen(), true);
}

void LudoInGameScript::InfoButtonOnTap(engine::Node* /*go*/) {
    if (showInfoScreen == nullptr) return;
    showInfoScreen->SetActive(true);
    showInfoScreen->ShowInfo();
}

}  // namespace classic
