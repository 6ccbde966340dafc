/*
 * Builds the board and the seats, then passes the turn round until the match is decided. The
 * squares come first, because each seat's Init takes the finished path. GiveTurn hands the
 * selected seat a callback that leads through PlayerCallBack to NextPlayerChaal, which either
 * picks the next seat or closes the match and starts the podium. Players, iPlayerIndex and
 * SelectedPlayer have to stay in step, also when the pause panel removes a seat. Seats write
 * themselves into the shared winner list as they finish, and the rest are added at the end.
 */
#include "snakes/SnakesAndLadderGameScript.h"

#include <algorithm>
#include <array>

#include "ads/VM_AdMobAd.h"
#include "audio/Loop_BG_Sound_Manager.h"
#include "match/MatchRecorder.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumScreen.h"
#include "match/TurnOrder.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SL_TileScript.h"
#include "snakes/SnakesSounds.h"
#include "storage/Settings.h"

namespace snakes {

namespace {

constexpr float DEFAULT_BOARD_WIDTH = 1000.0f;  // UI units, when the scene gives no board area

void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

bool IsUp(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

storage::Settings& S() { return storage::Settings::get(); }

// Fisher-Yates on the engine's seeded generator, so that a seeded match replays.
std::vector<SL_PlayerScript*> Shuffled(std::vector<SL_PlayerScript*> list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        // Range leaves out its upper bound, so i + 1 lets an element stay where it is. Two seats
        // need a single draw, 0 or 1.
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    }
    return list;
}

}  // namespace

void SnakesAndLadderGameScript::NoteRoll(const SL_PlayerScript* seat, int iValue) {
    if (seat == nullptr) return;
    // A replay's rolls were counted when the match was played.
    if (Instance != nullptr) {
        Instance->diceStats.Record(seat->ColourName(), iValue, !seat->isAI && !match::MatchRecorder::IsPlayingBack());
    }
    // Called for computer seats and during a replay too, and even when no controller is
    // registered.
    if (_OnRoll) _OnRoll(*seat, iValue);
}

// [SECTION] Lifecycle

void SnakesAndLadderGameScript::OnCreated() {
    storage::Settings& settings = S();
    // The count has to start from 0, since the first seat home raises it to 1 and picks its crown
    // by that number.
    settings.iWinnerPos = 0;
    settings.IsSnakeAndLadderMode = true;
    // Both set-up methods choose seats by these keys, so an empty list would seat nobody.
    if (settings.arrOfPlayers.empty()) {
        settings.arrOfPlayers = {"RedPlayer", "BluePlayer", "GreenPlayer", "YellowPlayer"};
    }
    Instance = this;
}

void SnakesAndLadderGameScript::OnDestroyed() {
    // Another controller may have registered itself before this one goes, and its entry must stay.
    if (Instance == this) Instance = nullptr;
    // Left before the results (nothing happens when they showed).
    match::MatchRecorder::End(false, S().arrWinnerList);
    // The top banner belongs to this screen (against one computer); the next screen has its
    // own header there.
    ads::VM_AdMobAd::Instance().HideBannerTop();
}

void SnakesAndLadderGameScript::OnStarted() {
    loop_BG_Sound_Manager = audio::Loop_BG_Sound_Manager::Find();
    storage::Settings& settings = S();
    settings.arrWinnerList.clear();
    if (pauseScreenScript != nullptr) {
        pauseScreenScript->_CallBack = [this](const std::string& name) { RemodePlayer(name); };
    }
    // Has to agree with the test in InitApp: this one decides which group of seats is visible,
    // that one which group gets tokens and turns.
    const bool isTwoSeat = settings.IsAiMode && settings.iAiCounrt < 2;
    SetShown(m_AI_Board, isTwoSeat);
    for (SL_PlayerScript* seat : arrPlayers) SetShown(seat, !isTwoSeat);
    for (SL_PlayerScript* seat : arrAiPlayers) SetShown(seat, isTwoSeat);
    SetMeddelTopOffset(MEDDEL_TOP_OFFSET);
    if (m_PauseButton != nullptr) m_PauseButton->SetOnTap([this] { PauseButtonOnTap(); });
    // Comes last because it gives the first turn at once, when the seats must already be visible.
    InitApp();
}

void SnakesAndLadderGameScript::OnUpdate(float /*dt*/) {
    if (engine::Input::IsBackPressed()) HandleBackKey();
    // P opens and closes the pause panel, and does nothing over the results.
    // In a replay, P pauses the replay instead (its bar reads the key).
    if (engine::Input::GetKeyDown(engine::Key::P) && !match::MatchRecorder::IsPlayingBack() && !IsUp(podiumScreen) &&
        pauseScreenScript != nullptr &&
        (IsUp(pauseScreenScript) || !isGameOver)) {
        pauseScreenScript->SetActive(!IsUp(pauseScreenScript));
    }
}

void SnakesAndLadderGameScript::HandleBackKey() {
    if (match::MatchRecorder::IsPlayingBack()) return;  // the replay's bar leaves
    // The results are asked first, then the pause panel, and only a running match opens the panel.
    // Between the end of the match and the podium, with the panel closed, the key does nothing.
    if (IsUp(podiumScreen)) {
        podiumScreen->HomeButtonTap(nullptr);
    } else if (IsUp(pauseScreenScript)) {
        pauseScreenScript->SetActive(false);
    } else if (!isGameOver) {
        SetShown(pauseScreenScript, true);
    }
}

void SnakesAndLadderGameScript::SetMeddelTopOffset(float fOffset) {
    if (m_MeddelContainer == nullptr) return;
    // The container hangs below the centre by half the board's height: with a height of 1000,
    // fMeddelTop 0 and an offset of 40, it lands at y = -540.
    const float fHalf = (MaxLudoBoardArea != nullptr ? MaxLudoBoardArea->Size().y : DEFAULT_BOARD_WIDTH) / 2;
    m_MeddelContainer->SetPosition(0, fMeddelTop - fOffset - fHalf);
}

void SnakesAndLadderGameScript::InitApp() {
    storage::Settings& settings = S();
    InitLoduBoard();
    if (settings.IsAiMode && settings.iAiCounrt <= 1) {
        AI_InitPlayers();
    } else {
        InitPlayers();
    }
    ShowBannerAds();
}

// [SECTION] Board

void SnakesAndLadderGameScript::InitLoduBoard() {
    const int W = static_cast<int>(MaxLudoBoardArea != nullptr ? MaxLudoBoardArea->Size().x : DEFAULT_BOARD_WIDTH);
    // Whole-number division drops the remainder, and the board shrinks to match its squares: a
    // width of 1005 over 10 columns gives squares of 100 and a side of 1000.
    const int w = W / SnakesBoard::COLUMNS;
    const float fSide = static_cast<float>(w * SnakesBoard::COLUMNS);
    if (LudoBoard != nullptr) LudoBoard->SetSize(fSide, fSide);
    table->fCellWidth = static_cast<float>(w);
    table->fCellHeight = static_cast<float>(w);
    table->iMaxPerLine = SnakesBoard::COLUMNS;
    table->pivot = engine::Grid::Pivot::Center;
    listTiles.clear();
    for (int number : listSnakesAndLadderIndex) {
        std::unique_ptr<SL_TileScript> tile = prfb_ChessPiece ? prfb_ChessPiece() : SL_TileScript::Create();
        tile->SetName(std::to_string(number));
        tile->SetPosition(1, 1);
        tile->SetScale(1.0f);
        // Set up before it joins the board, so that the widgets it hides never show.
        tile->SetValues(number, static_cast<float>(w));
        // The table owns the square; listTiles holds plain pointers in the order of creation.
        listTiles.push_back(table->AddChild(std::move(tile)));
    }
    table->Reposition();  // one pass, once every square is in, places them all
    GetPath();
    Invoke("HideTilesBg", HIDE_TILES_DELAY, [this] { HideTilesBg(); });
}

void SnakesAndLadderGameScript::GetPath() {
    // The squares by their numbers (each square is named by its number), found in one pass.
    std::array<SL_TileScript*, SnakesBoard::SQUARE_COUNT + 1> byNumber{};
    for (SL_TileScript* tile : listTiles) {
        // A negative number becomes a huge unsigned value, so the one comparison with the size
        // rejects both ends. If two squares share a number, the first one counts.
        const auto k = static_cast<size_t>(tile->iNumber);
        if (k < byNumber.size() && byNumber[k] == nullptr) byNumber[k] = tile;
    }
    listPath.clear();
    for (int number : listPathTileIndex) {
        const auto k = static_cast<size_t>(number);
        if (k < byNumber.size() && byNumber[k] != nullptr) listPath.push_back(byNumber[k]);
    }
}

void SnakesAndLadderGameScript::HideTilesBg() {
    for (SL_TileScript* tile : listTiles) SetShown(tile->sprite, false);
}

// [SECTION] Seats

void SnakesAndLadderGameScript::InitPlayers() {
    storage::Settings& settings = S();
    Players.clear();
    const std::vector<std::string>& inPlay = settings.arrOfPlayers;
    for (SL_PlayerScript* seat : arrPlayers) {
        const bool isTakingPart = std::find(inPlay.begin(), inPlay.end(), seat->Name()) != inPlay.end();
        seat->SetActive(isTakingPart);
        if (!isTakingPart) continue;
        // Outside computer mode every seat is a person's; in it, all but the one named in the
        // settings are computers. Set before Init, which takes the displayed name and the token's
        // control from it.
        seat->isAI = settings.IsAiMode && seat->Name() != settings.PlayerNameInAiMode;
        seat->Init(listPath, true);
        Players.push_back(seat);
    }
    if (Players.empty()) return;
    iPlayerIndex = engine::Random::Range(0, static_cast<int>(Players.size()));
    SelectedPlayer = Players[static_cast<size_t>(iPlayerIndex)];
    GiveTurn();
}

void SnakesAndLadderGameScript::AI_InitPlayers() {
    storage::Settings& settings = S();
    Players.clear();
    const std::vector<std::string>& inPlay = settings.arrOfPlayers;
    for (size_t i = 0; i < 2 && i < arrAiPlayers.size() && i < inPlay.size(); ++i) {
        SL_PlayerScript* seat = arrAiPlayers[i];
        const std::string& key = inPlay[i];
        seat->isAI = key != settings.PlayerNameInAiMode;
        // These two seats take their colour from the list of players, so the flags are rewritten
        // here, before Init reads them to choose labels and sprites.
        seat->isRed = key == "RedPlayer";
        seat->isBlue = key == "BluePlayer";
        seat->isGreen = key == "GreenPlayer";
        seat->isYellow = key == "YellowPlayer";
        seat->Init(listPath, true);
        Players.push_back(seat);
    }
    if (Players.empty()) return;
    // The shuffle already makes the starter random, so the index can begin at 0. It changes the
    // order of turns, not where the seats stand on the screen.
    Players = Shuffled(Players);
    iPlayerIndex = 0;
    SelectedPlayer = Players[0];
    GiveTurn();
}

// [SECTION] Turns

void SnakesAndLadderGameScript::GiveTurn() {
    SelectedPlayer->PlayArrowAnim(iLastChaalNumber, [this](int v) { PlayerCallBack(v); });
}

void SnakesAndLadderGameScript::PlayerCallBack(int lastChaalNumber) {
    // Runs before anything moves on, so the hook still finds the seat that has just played in
    // SelectedPlayer.
    if (_OnTurnEnd) _OnTurnEnd(*this);
    iLastChaalNumber = lastChaalNumber;
    NextPlayerChaal(false);
}

void SnakesAndLadderGameScript::NextPlayerChaal(bool isNoNeedToInc) {
    // A late report after the end must stop here, or the unfinished seats would be added to the
    // winner list a second time.
    if (isGameOver) return;
    const std::vector<bool>& finished = match::TurnOrder::FinishedFlags(Players, listFinished);
    if (!match::TurnOrder::IsMatchOver(finished)) {
        // Stay serves a removal: with seats A, B, C and index 1, taking out B puts C at index 1,
        // and a step forward would pass over it.
        const auto advance = isNoNeedToInc ? match::TurnOrder::Advance::Stay : match::TurnOrder::Advance::Next;
        iPlayerIndex = match::TurnOrder::NextIndex(finished, iPlayerIndex, advance);
        SelectedPlayer = Players[static_cast<size_t>(iPlayerIndex)];
        GiveTurn();
        return;
    }
    isGameOver = true;
    storage::Settings& settings = S();
    for (SL_PlayerScript* seat : Players) {
        // Unfinished seats follow the finishers in turn order: with A home and the order C, A, B,
        // the list becomes A, C, B. It must be complete before the recorder and the podium read
        // it.
        if (!seat->bIsFullFinish) settings.arrWinnerList.push_back(seat->PlayerName);
    }
    match::MatchRecorder::End(true, settings.arrWinnerList);
    StartRoutine(CallShowPodium());
}

engine::Routine SnakesAndLadderGameScript::CallShowPodium() {
    co_await engine::WaitForSeconds(PODIUM_DELAY);
    // The panel may still be open from before the match ended, and it must not stay up with the
    // results.
    SetShown(pauseScreenScript, false);
    if (podiumScreen == nullptr) co_return;
    podiumScreen->SetActive(true);
    const std::vector<std::string>& winners = S().arrWinnerList;
    podiumScreen->UpdatePodiumRank(winners, match::PodiumScreen::BadgesInFinishingOrder(Players, winners.size()));
}

void SnakesAndLadderGameScript::RemodePlayer(const std::string& removeName) {
    bool isInTurn = false;
    if (SL_PlayerScript* seat = match::TurnOrder::RemoveSeat(Players, removeName, SelectedPlayer, iPlayerIndex, isInTurn)) {
        // Only a seat in turn passes the turn on; otherwise the running turn continues. The seat
        // is torn down afterwards, and its emptied callback keeps an unfinished roll from ending
        // the next seat's turn.
        if (isInTurn) NextPlayerChaal(true);
        seat->RemovePlayer();
    }
    std::vector<std::string>& names = S().arrOfPlayerName;
    if (auto name = std::find(names.begin(), names.end(), removeName); name != names.end()) names.erase(name);
}

// [SECTION] Buttons and banners

void SnakesAndLadderGameScript::PauseButtonOnTap() {
    if (isGameOver) return;
    SnakesSounds::PlayButtonTap();
    SetShown(pauseScreenScript, true);
}

void SnakesAndLadderGameScript::ShowBannerAds() {
    storage::Settings& settings = S();
    ads::VM_AdMobAd& adManager = ads::VM_AdMobAd::Instance();
    // Both banners are cleared first, so at most one is left standing: the top one against a
    // single computer, otherwise the bottom one.
    adManager.HideBannerTop();
    adManager.HideBannerBottom();
    if (settings.IsAiMode && settings.iAiCounrt <= 1) {
        adManager.ShowBannerTop();
    } else if (!match::MatchRecorder::IsPlayingBack()) {  // a replay's bar stands there
        adManager.ShowBannerBottom();
    }
}

}  // namespace snakes
