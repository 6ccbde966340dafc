/*
 * Runs a match of the variant from laying out the board to the podium. StartNow resets the match's
 * records, InitApp builds the board once and seats the players, and GiveTurn starts a cycle of
 * callbacks: the seat plays, PlayerCallBack takes its last number, and NextPlayerChaal picks the
 * next seat or ends the match. Players, iPlayerIndex and SelectedPlayer describe the turn and must
 * change together. OnHidden clears them, so the panel can be used for another match.
 */
#include "variant/OrvinLudoInGameScript.h"

#include <algorithm>

#include "audio/Loop_BG_Sound_Manager.h"
#include "engine/Random.h"
#include "match/MatchRecorder.h"
#include "match/MatchSounds.h"
#include "match/SeatColours.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumScreen.h"
#include "match/TurnOrder.h"
#include "storage/Settings.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoTileScript.h"
#include "variant/OrvinPlayerScript.h"

namespace variant {

namespace {

constexpr float DEFAULT_BOARD_WIDTH = 1000.0f;  // UI units, when the scene gives no board area

void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

storage::Settings& S() { return storage::Settings::get(); }

// The engine's seeded generator, so that a seeded match replays.
int Draw(int a, int b) { return engine::Random::Range(a, b); }

void SetColourFlags(OrvinPlayerScript* seat, const std::string& key) {
    seat->isRed = key == "RedPlayer";
    seat->isGreen = key == "GreenPlayer";
    seat->isYellow = key == "YellowPlayer";
    seat->isBlue = key == "BluePlayer";
}

}  // namespace

// Counts the throw in the running match's statistics, if there is a match, and then tells the
// listener. The last argument to Record is true for a person's throw.
void OrvinLudoInGameScript::NoteRoll(const OrvinPlayerScript* seat, int iValue) {
    if (seat == nullptr) return;
    if (Instance != nullptr) Instance->diceStats.Record(seat->ColourName(), iValue, !seat->isAI);
    if (_OnRoll) _OnRoll(*seat, iValue);
}

void OrvinLudoInGameScript::NoteExtraTurn(const OrvinPlayerScript* seat) {
    if (_OnExtraTurn && seat != nullptr) _OnExtraTurn(*seat);
}

// An AI match with more than one computer is not counted here, so it is seated by InitPlayers like
// pass-and-play.
bool OrvinLudoInGameScript::IsVsComputer() { return S().IsAiMode && S().iAiCounrt <= 1; }

// [SECTION] Lifecycle

void OrvinLudoInGameScript::OnCreated() {
    S().iWinnerPos = 0;
    S().IsSnakeAndLadderMode = false;
    Instance = this;
}

void OrvinLudoInGameScript::OnDestroyed() {
    // A newer panel may have put itself into Instance before this one goes, and its entry must
    // stay.
    if (Instance == this) Instance = nullptr;
}

void OrvinLudoInGameScript::OnStarted() {
    loop_BG_Sound_Manager = audio::Loop_BG_Sound_Manager::Find();
    if (pauseScreenScript != nullptr) {
        pauseScreenScript->_CallBack = [this](const std::string& name) { RemodePlayer(name); };
    }
    if (m_PauseButton != nullptr) m_PauseButton->SetOnTap([this] { PauseButtonOnTap(); });
}

void OrvinLudoInGameScript::OnHidden() {
    // Leaving the match: it is kept as left (nothing when it was kept at its end), and the seats
    // (children of this panel) reset themselves as they hide.
    match::MatchRecorder::End(false, S().arrWinnerList);
    // This also drops a podium still waiting out its delay, so it cannot open after the match was
    // left.
    StopAllRoutines();
    iPlayerIndex = 0;
    S().iWinnerPos = 0;
    S().IsSnakeAndLadderMode = false;
    iLastChaalNumber = 1;
    isGameOver = false;
    Players.clear();
    SelectedPlayer = nullptr;
}

void OrvinLudoInGameScript::SetMeddelTopOffset(float fOffset) {
    if (m_MeddelContainer == nullptr) return;
    // Without a board area the board counts as 1000 units high, so half of it is 500.
    const float fHalf = (MaxLudoBoardArea != nullptr ? MaxLudoBoardArea->Size().y : DEFAULT_BOARD_WIDTH) / 2;
    m_MeddelContainer->SetPosition(0, fMeddelTop - fOffset - fHalf);
}

// [SECTION] Starting a match

void OrvinLudoInGameScript::StartNow() {
    // From here on the match's draws are the ones a replay makes again.
    match::MatchRecorder::Begin("orvin");
    // Fresh statistics for each match; NoteRoll fills them from the first throw on, so they must
    // be in place before InitApp gives the first turn.
    diceStats = match::DiceStats(match::DieFaces::Orvin());
    storage::Settings& settings = S();
    // The colours get new default names every match.
    settings.listDefaultName = match::TurnOrder::Shuffle(settings.listDefaultName, Draw);
    settings.arrWinnerList.clear();
    SetMeddelTopOffset(MEDDEL_TOP_OFFSET);
    // Against the computer the seats start hidden, and AI_InitPlayers shows the ones it uses.
    // Otherwise they start shown, and InitPlayers hides those that do not take part.
    for (OrvinPlayerScript* seat : arrPlayers) SetShown(seat, !IsVsComputer());
    InitApp();
}

void OrvinLudoInGameScript::InitApp() {
    if (!bInitLoduBoard) InitLoduBoard();
    if (IsVsComputer()) {
        AI_InitPlayers();
    } else {
        InitPlayers();
    }
    // The pause panel offers to remove the players of this match by the names they play under
    // here (the colours' names are drawn anew each match), not by names left from another game.
    std::vector<std::string>& names = S().arrOfPlayerName;
    names.clear();
    // Walks arrPlayers and not Players, so the names follow the scene's seat order and not the
    // drawn or reversed turn order.
    for (const OrvinPlayerScript* seat : arrPlayers) {
        if (std::find(Players.begin(), Players.end(), seat) != Players.end()) names.push_back(seat->PlayerName);
    }
}

void OrvinLudoInGameScript::InitLoduBoard() {
    bInitLoduBoard = true;
    const int W = static_cast<int>(MaxLudoBoardArea != nullptr ? MaxLudoBoardArea->Size().x : DEFAULT_BOARD_WIDTH);
    // Whole units per square: a width of 1003 gives 200, and the board is set to 1000, so that
    // five squares fill it without a remainder.
    const int w = W / OrvinBoard::COLUMNS;
    const float fSide = static_cast<float>(w * OrvinBoard::COLUMNS);
    if (LudoBoard != nullptr) LudoBoard->SetSize(fSide, fSide);
    table->fCellWidth = static_cast<float>(w);
    table->fCellHeight = static_cast<float>(w);
    table->iMaxPerLine = OrvinBoard::COLUMNS;
    table->pivot = engine::Grid::Pivot::Center;
    listTiles.clear();
    for (int number = 1; number <= OrvinBoard::SQUARE_COUNT; ++number) {
        std::unique_ptr<OrvinLudoTileScript> tile = prfb_ChessPiece ? prfb_ChessPiece() : OrvinLudoTileScript::Create();
        tile->SetName(std::to_string(number));
        // The table takes over the square; listTiles keeps plain pointers, which hold as long as
        // the table keeps its children.
        OrvinLudoTileScript* placed = table->AddChild(std::move(tile));
        placed->SetPosition(1, 1);
        placed->SetScale(1.0f);
        placed->SetValues(number, static_cast<float>(w));
        listTiles.push_back(placed);
    }
    table->Reposition();  // one pass, once every square is in, places them all
    GetPath();
}

void OrvinLudoInGameScript::GetPath() {
    const std::array<std::pair<const char*, std::vector<engine::Node*>*>, 4> paths = {{
        {"RedPlayer", &listRedPath},
        {"GreenPlayer", &listGreenPath},
        {"BluePlayer", &listBluePath},
        {"YellowPlayer", &listYelloPath},
    }};
    // The squares by their numbers (each square is named by its number), found in one pass.
    std::array<OrvinLudoTileScript*, OrvinBoard::SQUARE_COUNT + 1> byNumber{};
    // Slot 0 stays empty, as squares count from 1. The first square with a number keeps the slot,
    // and a number outside the array is passed over.
    for (OrvinLudoTileScript* tile : listTiles) {
        const auto k = static_cast<size_t>(tile->iNumber);
        if (k < byNumber.size() && byNumber[k] == nullptr) byNumber[k] = tile;
    }
    for (const auto& [key, list] : paths) {
        list->clear();
        // Follows the order of the path, so element k - 1 of the list is position k. The tokens
        // later put their waiting place in front.
        for (int number : OrvinBoard::PathOf(key)) {
            const auto k = static_cast<size_t>(number);
            if (k < byNumber.size() && byNumber[k] != nullptr) list->push_back(byNumber[k]);
        }
        dicPaths[key] = *list;
    }
}

// Seats the players for pass-and-play and for matches with several computers. A seat takes part
// when its node name is in arrOfPlayers, and that name also gives its colour and path.
void OrvinLudoInGameScript::InitPlayers() {
    storage::Settings& settings = S();
    Players.clear();
    const std::vector<std::string>& inPlay = settings.arrOfPlayers;
    for (OrvinPlayerScript* seat : arrPlayers) {
        const bool isTakingPart = std::find(inPlay.begin(), inPlay.end(), seat->Name()) != inPlay.end();
        seat->SetActive(isTakingPart);
        if (!isTakingPart) continue;
        SetColourFlags(seat, seat->Name());
        // Pass-and-play seats are people; with every seat a computer (the simulator) none is.
        seat->isAI = settings.IsAiMode && seat->Name() != settings.PlayerNameInAiMode;
        seat->Init(dicPaths[seat->Name()], false);
        Players.push_back(seat);
    }
    if (Players.empty()) return;
    // The index is drawn first and used on the reversed list. With seats A, B, C, D and a draw of
    // 1, the list becomes D, C, B, A and C begins.
    iPlayerIndex = engine::Random::Range(0, static_cast<int>(Players.size()));
    std::reverse(Players.begin(), Players.end());
    SelectedPlayer = Players[static_cast<size_t>(iPlayerIndex)];
    GiveTurn();
}

// Seats one person and one computer. The colour comes from the order of arrOfPlayers, not from the
// seat's name: with yellow and red listed, seat 0 plays yellow and seat 2 red.
void OrvinLudoInGameScript::AI_InitPlayers() {
    storage::Settings& settings = S();
    Players.clear();
    const std::vector<std::string>& inPlay = settings.arrOfPlayers;
    // Seats 0 and 2 face each other across the board.
    for (size_t i = 0; i < 2 && i < inPlay.size(); ++i) {
        const size_t iSeat = i == 0 ? 0 : 2;
        if (iSeat >= arrPlayers.size()) break;
        OrvinPlayerScript* seat = arrPlayers[iSeat];
        seat->SetActive(true);
        const std::string& key = inPlay[i];
        seat->isAI = key != settings.PlayerNameInAiMode;
        SetColourFlags(seat, key);
        seat->Init(dicPaths[key], false);
        Players.push_back(seat);
    }
    if (Players.empty()) return;
    iPlayerIndex = 0;
    // The shuffle decides who begins, so the index can stay 0.
    Players = match::TurnOrder::Shuffle(Players, Draw);
    SelectedPlayer = Players[0];
    GiveTurn();
}

// [SECTION] Turns

void OrvinLudoInGameScript::GiveTurn() {
    SelectedPlayer->PlayArrowAnim(iLastChaalNumber, [this](int v) { PlayerCallBack(v); });
}

void OrvinLudoInGameScript::PlayerCallBack(int lastChaalNumber) {
    // The listener is called before anything moves on, so it still sees the seat that has just
    // played and the previous last number.
    if (_OnTurnEnd) _OnTurnEnd(*this);
    iLastChaalNumber = lastChaalNumber;
    NextPlayerChaal(false);
}

// Passes the turn on or closes the match. isNoNeedToInc is for a removed seat: when B at index 1
// leaves A, B, C, index 1 already names C, and a step further would skip it.
void OrvinLudoInGameScript::NextPlayerChaal(bool isNoNeedToInc) {
    if (isGameOver) return;
    const std::vector<bool>& finished = match::TurnOrder::FinishedFlags(Players, listFinished);
    if (!match::TurnOrder::IsMatchOver(finished)) {
        const auto advance = isNoNeedToInc ? match::TurnOrder::Advance::Stay : match::TurnOrder::Advance::Next;
        iPlayerIndex = match::TurnOrder::NextIndex(finished, iPlayerIndex, advance);
        SelectedPlayer = Players[static_cast<size_t>(iPlayerIndex)];
        GiveTurn();
        return;
    }
    // Set before the closing steps, so a later call returns at the top and the remaining seats are
    // not added to the winners twice.
    isGameOver = true;
    storage::Settings& settings = S();
    // Seats that have not finished go behind the names already in the list, which puts them last
    // on the podium.
    for (OrvinPlayerScript* seat : Players) {
        if (!seat->bIsFullFinish) settings.arrWinnerList.push_back(seat->PlayerName);
    }
    match::MatchRecorder::End(true, settings.arrWinnerList);
    StartRoutine(CallShowPodium());
}

engine::Routine OrvinLudoInGameScript::CallShowPodium() {
    co_await engine::WaitForSeconds(PODIUM_DELAY);
    // The pause panel may have been opened just before the end, so it is closed before the podium
    // appears.
    SetShown(pauseScreenScript, false);
    if (podiumScreen == nullptr) co_return;
    podiumScreen->SetActive(true);
    const std::vector<std::string>& winners = S().arrWinnerList;
    podiumScreen->UpdatePodiumRank(winners, match::PodiumScreen::BadgesInFinishingOrder(Players, winners.size()));
}

void OrvinLudoInGameScript::RemodePlayer(const std::string& removeName) {
    bool isInTurn = false;
    if (OrvinPlayerScript* seat = match::TurnOrder::RemoveSeat(Players, removeName, SelectedPlayer, iPlayerIndex, isInTurn)) {
        // The turn moves on before the seat is cleared away, so RemovePlayer does not act on the
        // seat whose turn it is. This call can also end the match, when too few seats are left.
        if (isInTurn) NextPlayerChaal(true);
        seat->RemovePlayer();
    }
    std::vector<std::string>& names = S().arrOfPlayerName;
    if (auto name = std::find(names.begin(), names.end(), removeName); name != names.end()) names.erase(name);
}

void OrvinLudoInGameScript::PauseButtonOnTap() {
    // Once the match is decided the podium is on its way, so the pause panel no longer opens.
    if (isGameOver) return;
    match::MatchSounds::PlayButtonTap();
    SetShown(pauseScreenScript, true);
}

}  // namespace variant
