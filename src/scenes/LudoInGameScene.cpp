#include "scenes/LudoInGameScene.h"

#include "classic/EmojiScreenScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/OnlineReplay.h"
#include "match/MatchRecorder.h"
#include "match/ReplayPlayer.h"
#include "match/ReplayTarget.h"
#include "match/MatchSettings.h"
#include "classic/OutOfLiveScreenScript.h"
#include "match/PatternMarks.h"
#include "match/PauseScreenScript.h"
#include "classic/GotuScript.h"
#include "classic/PlayerScript.h"
#include "match/PodiumScreen.h"
#include "classic/QuickStart.h"
#include "classic/ShowInfoScreen.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "scenes/LudoInGameParts.h"
#include "classic/ChaalDie.h"
#include "match/DiceStatsScreen.h"

namespace scenes {

namespace {

using namespace ludo;

constexpr float UNIT = BOARD_SIZE / 15.0f;
constexpr int BOARD_PANEL_DEPTH = 10;
constexpr int SEAT_PANEL_DEPTH = 20;
constexpr int BUTTON_PANEL_DEPTH = 30;
constexpr float QUICK_START_PANEL_DELAY = 1.0f;  // seconds of game time
constexpr float BUTTON_ROW_UNDER_BANNER_Y = 715.0f;  // clear of the top banner (160 units high)
constexpr float TURN_MARKER_Y = -126.0f;             // below the two seats' panels (200 units high)

// Yard slot centres sit 2 and 4 squares in from the yard's outer corner.
std::vector<engine::Node*> BuildYard(engine::Node* board, const std::string& colour, int iFirstRow, int iFirstColumn) {
    std::vector<engine::Node*> slots;
    const float offsets[2] = {2.0f, 4.0f};
    for (int i = 0; i < 4; ++i) {
        float fColumn = static_cast<float>(iFirstColumn) + offsets[i % 2];
        float fRow = static_cast<float>(iFirstRow) + offsets[i / 2];
        auto* slot = board->Add<engine::Node>(colour + "Yard_" + std::to_string(i));
        slot->SetPosition((fColumn - 7.5f) * UNIT, (7.5f - fRow) * UNIT);
        slots.push_back(slot);
    }
    return slots;
}

// Four seats, in turn order Blue, Red, Green, Yellow.
void BuildFourSeatLayout(classic::LudoInGameScript* game, const std::vector<std::vector<engine::Node*>>& yards) {
    auto* seats = game->Add<engine::Node>("m_Seats");
    seats->SetPanelDepth(SEAT_PANEL_DEPTH);
    game->arrPlayers = {
        BuildSeat(seats, "BluePlayer", {-SEAT_X, BOTTOM_SEAT_Y}, false, yards),
        BuildSeat(seats, "RedPlayer", {-SEAT_X, TOP_SEAT_Y}, false, yards),
        BuildSeat(seats, "GreenPlayer", {SEAT_X, TOP_SEAT_Y}, false, yards),
        BuildSeat(seats, "YellowPlayer", {SEAT_X, BOTTOM_SEAT_Y}, false, yards),
    };
}

// Two seats against one computer: the human on the left, the turn marker between.
void BuildTwoSeatLayout(classic::LudoInGameScript* game, const std::vector<std::vector<engine::Node*>>& yards) {
    auto* aiBoard = game->Add<engine::Node>("m_AI_Board");
    aiBoard->SetPanelDepth(SEAT_PANEL_DEPTH);
    game->m_AI_Board = aiBoard;
    aiBoard->SetPosition(0, BOTTOM_SEAT_Y);
    // The marker sits under the seats, so that the bar slides along their bottom edge (at the
    // marker's y = 7) and never across a badge or a die.
    auto* marker = aiBoard->Add<engine::Node>("m_TurnMarker");
    marker->SetPosition(0, TURN_MARKER_Y);
    marker->SetScale(2.0f);  // the marker's ±138 places it under either seat
    auto* activeUser = marker->Add<engine::Sprite>("ActiveUser", "Btn_Gold", engine::Vec2{250, 14});
    activeUser->SetPosition(-138, 7);
    activeUser->SetDepth(3);
    game->arrAiPlayers = {BuildSeat(aiBoard, "AiPlayer_0", {-SEAT_X, 0}, true, yards),
                          BuildSeat(aiBoard, "AiPlayer_1", {SEAT_X, 0}, true, yards)};
    for (classic::PlayerScript* seat : game->arrAiPlayers) seat->ActiveUser = activeUser;
}

// The pause panel and the dice panel it opens, over the match's own dice counts.
match::PauseScreenScript* BuildMatchPausePanel(classic::LudoInGameScript* game) {
    match::PauseScreenScript* pause = BuildPausePanel(game);
    match::DiceStatsScreen* dice = pause->m_DiceStatsScreen;
    dice->_Stats = [game] { return &game->diceStats; };
    dice->sHelpText = classic::ChaalDie::HELP_TEXT;
    // Online (and in its replay) a player's colour is not the seat's: each row shows the badge
    // its seat shows.
    dice->_BadgeFor = [game](const std::string& seatKey) {
        for (const classic::PlayerScript* seat : game->arrPlayers) {
            if (seat->Name() == seatKey && seat->m_Gotu != nullptr && seat->HasPlayerColour()) {
                return seat->m_Gotu->SpriteName();
            }
        }
        return std::string();
    };
    return pause;
}

}  // namespace

void BuildLudoInGameScene(engine::Node& root) {
    match::MatchRecorder::Begin("classic");
    ludo::RegisterStarsEffect();
    auto* game = root.Add<classic::LudoInGameScript>("LudoInGame");

    auto* background = game->Add<engine::Sprite>("m_Background", "Backdrop", engine::Vec2{1080, 1920});
    background->SetColor(engine::Color::Hex(0x22305A));
    background->SetPanelDepth(0);

    // Board: picture (turned online), grid of squares (never turned), yards.
    auto* middle = game->Add<engine::Node>("m_MeddelContainer");
    middle->SetPanelDepth(BOARD_PANEL_DEPTH);
    game->m_MeddelContainer = middle;
    game->fMaxLudoBoardWidth = BOARD_SIZE;
    game->fMeddelTop = BOARD_TOP + classic::LudoInGameScript::PLAYING_TOP_OFFSET;
    game->MaxLudoBoardArea = middle->Add<engine::Node>("MaxLudoBoardArea");
    game->m_LudoBoardArea = middle->Add<engine::Node>("m_LudoBoardArea");
    game->LudoBoard = game->m_LudoBoardArea->Add<engine::Sprite>("LudoBoard", match::PatternMarks::Look("LudoBoard"),
                                                              engine::Vec2{BOARD_SIZE, BOARD_SIZE});
    game->table = middle->Add<engine::Grid>("table");
    std::vector<std::vector<engine::Node*>> yards = {
        BuildYard(middle, "Red", 0, 0), BuildYard(middle, "Green", 0, 9),
        BuildYard(middle, "Yellow", 9, 9), BuildYard(middle, "Blue", 9, 0)};

    // The seats of the layout the match plays on, which never changes during it.
    const bool isTwoSeat = classic::LudoInGameScript::IsTwoSeatMatch();
    if (isTwoSeat) {
        BuildTwoSeatLayout(game, yards);
    } else {
        BuildFourSeatLayout(game, yards);
    }

    // Buttons along the top edge; against one computer the top banner takes that edge and the
    // buttons stand below it, where the top seats of four would be.
    auto* buttons = game->Add<engine::Node>("m_Buttons");
    buttons->SetPanelDepth(BUTTON_PANEL_DEPTH);
    const float fButtonY = isTwoSeat ? BUTTON_ROW_UNDER_BANNER_Y : BUTTON_ROW_Y;
    // Only an online match has the stake information (its button and panel), the emoji picker,
    // the lobby, the online results and the loading panel over the room's start.
    const bool isOnline = classic::LudoInGameScript::IsOnline();
    game->m_PauseButton = AddButton(buttons, "m_PauseButton", "PauseButton", {112, 112}, {-460, fButtonY});
    if (isOnline) {
        game->m_InfoButton = AddButton(buttons, "m_InfoButton", "InfoButton", {112, 112}, {460, fButtonY});
        game->m_EmojiScreen = BuildEmojiPicker(game);
        BuildLobbyPanel(game);
        BuildOnlinePodium(game);
        game->showInfoScreen = BuildInfoPanel(game);
    }
    game->_BuildPauseScreen = [game] { return BuildMatchPausePanel(game); };
    game->podiumScreen = BuildPodiumPanel(game);
    game->podiumScreen->isWatchOffered = !isOnline;
    game->outOfLiveScreen = BuildOutOfLivesPanel(game);
    if (isOnline) game->m_LoadingScreen = BuildLoadingPanel(game);
    BuildDisconnectedPanel(game);

    if (match::MatchRecorder::IsPlayingBack()) {
        match::ReplayPlayer* player = BuildReplayBar(&root);
        player->_TargetFor = [game](const match::MatchRecord::Decision& decision) {
            return match::ReplayTarget(game->Players, decision);
        };
        if (match::MatchRecorder::IsPlayingOnline()) {
            // The bar and the cover as for any replay; the online match's own decisions are
            // made by its player on the match.
            match::MatchRecord barOnly = match::MatchRecorder::Playing();
            barOnly.listDecisions.clear();
            player->Play(barOnly);
            auto* online = game->Add<classic::OnlineReplay>("onlineReplay");
            online->game = game;
            online->_OnLost = [player] { player->MarkLost(); };
            online->Play(match::MatchRecorder::Playing());
        } else {
            player->Play(match::MatchRecorder::Playing());
        }
    }

    // A quick start may ask for the pause panel or the dice panel over it (screenshots): opened
    // as their buttons would, once the first turn is under way.
    const std::string panel = classic::TakeQuickStartPanel();
    if (!panel.empty()) {
        game->Invoke("QuickStartPause", QUICK_START_PANEL_DELAY, [game, panel] {
            game->PauseButtonOnTap(nullptr);
            if (panel == "dice") game->PauseScreen()->DiceButtonOnTap(nullptr);
        });
    }
}

void RegisterLudoInGameScene() { engine::Scenes::Register("LudoInGame", BuildLudoInGameScene); }

}  // namespace scenes
