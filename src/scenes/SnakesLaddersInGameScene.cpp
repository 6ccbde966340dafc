#include "scenes/SnakesLaddersInGameScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "match/MatchRecorder.h"
#include "match/ReplayPlayer.h"
#include "match/ReplayTarget.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumScreen.h"
#include "match/SeatColours.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "scenes/LudoInGameParts.h"
#include "snakes/SL_EntryPointScript.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_ManageBGScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SL_TileScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Constants.h"
#include "storage/Settings.h"
#include "match/PatternMarks.h"
#include "snakes/SnakesDie.h"
#include "match/DiceStatsScreen.h"

namespace scenes {

namespace {

using ludo::AddButton;
using ludo::AddLabel;
using ludo::AddSprite;
using ludo::BADGE_POS;
using ludo::DIE_POS;
using ludo::SEAT_SIZE;

// Layout of the portrait screen, UI units (origin at the centre, +y up).
constexpr float BOARD_SIZE = 1000.0f;
constexpr float MEDDEL_TOP = 680.0f;  // the board's top edge sits the controller's offset below
constexpr float TOP_SEAT_Y = 660.0f;
constexpr float BOTTOM_SEAT_Y = -698.0f;  // the panels end just above the bottom banner (160 units high)
constexpr float SEAT_X = 275.0f;
constexpr float BUTTON_ROW_Y = 860.0f;
constexpr float BUTTON_ROW_UNDER_BANNER_Y = 715.0f;  // against one computer the top banner shows
constexpr engine::Vec2 ENTRY_POINT{-300.0f, -570.0f};  // in the board's space: under squares 1 to 4

constexpr int BACKGROUND_PANEL_DEPTH = 0;
constexpr int BOARD_PANEL_DEPTH = 10;
constexpr int SEAT_PANEL_DEPTH = 20;
constexpr int BUTTON_PANEL_DEPTH = 30;
constexpr int EFFECT_PANEL_DEPTH = 90;

constexpr float TEXT_LEFT = -92.0f;  // left edge of the square labels, beside the badge

// Red, Green, Yellow, Blue: the order of the seat colour table.
std::string ColourName(int c) { return std::string(match::SeatColours::All()[static_cast<size_t>(c)].displayName); }

}  // namespace

// A burst of stars for a seat that finishes; the effect is built in units that the seat
// scales by 70.
void ludo::RegisterStarsEffect() {
    if (engine::Resources::HasTemplate(snakes::SL_PlayerScript::STARS_EFFECT)) return;
    engine::Resources::RegisterTemplate(snakes::SL_PlayerScript::STARS_EFFECT, [] {
        auto fx = std::make_unique<engine::Node>("fx_ludo_stars");
        auto* burst = fx->Add<engine::Sprite>("StarBurst", "StarBurst", engine::Vec2{3.0f, 3.0f});
        burst->TweenAlpha(1.0f, 0.0f, 3.0f, engine::Ease::EaseIn);
        for (int i = 0; i < 8; ++i) {
            auto* star = fx->Add<engine::Sprite>("StarParticle", "StarParticle", engine::Vec2{0.7f, 0.7f});
            const float fAngle = static_cast<float>(i) * 0.785398f;
            star->TweenPosition({0, 0}, {2.2f * std::cos(fAngle), 2.2f * std::sin(fAngle)}, 1.2f,
                                engine::Ease::EaseOut);
            star->TweenAlpha(1.0f, 0.0f, 2.5f, engine::Ease::EaseIn);
        }
        return fx;
    });
}

namespace {

struct WaitingPlaces {
    std::vector<engine::Node*> red, green, yellow, blue;
};

// The entry point below the board's bottom left corner, with one waiting place per colour.
WaitingPlaces BuildEntryPoint(engine::Node* board) {
    auto* strip = AddSprite(board, "m_EntryStrip", "Toast_Bg", {440, 130}, ENTRY_POINT, 2);
    strip->SetColor(engine::Color{1, 1, 1, 0.55f});
    AddLabel(board, "lbl_Start", "START", 40, ENTRY_POINT + engine::Vec2{330, 0}, true)
        ->SetColor(engine::Color::Hex(0xFFC107));
    auto* entry = board->Add<snakes::SL_EntryPointScript>("m_EntryPoint");
    entry->SetPosition(ENTRY_POINT);
    entry->SetScale(snakes::SL_TileScript::HOLDER_SCALE);
    WaitingPlaces places;
    std::vector<engine::Node*>* lists[4] = {&places.red, &places.green, &places.yellow, &places.blue};
    for (int c = 0; c < 4; ++c) lists[c]->push_back(entry->Add<engine::Node>(ColourName(c) + "Point"));
    entry->Arrange();
    return places;
}

// A seat panel of either layout: badge, name, square number, die with highlight and arrow,
// crown.
snakes::SL_PlayerScript* BuildSeat(engine::Node* parent, const std::string& name, engine::Vec2 position,
                                   bool isTwoSeat, const WaitingPlaces& places, engine::Node* soundManager) {
    auto* seat = parent->Add<snakes::SL_PlayerScript>(name);
    seat->SetPosition(position);
    ludo::SetSeatColour(seat, name);
    seat->soundManager = soundManager;

    AddSprite(seat, "m_Bg", "SeatPanel_Bg", SEAT_SIZE, {0, 0}, 0);
    engine::Label** nameLabels[4] = {&seat->lbl_RedPlayerName, &seat->lbl_GreenPlayerName,
                                     &seat->lbl_YellowPlayerName, &seat->lbl_BluePlayerName};
    for (int c = 0; c < 4; ++c) {
        *nameLabels[c] = ludo::AddSeatName(seat, "lbl_" + ColourName(c) + "PlayerName", ColourName(c));
    }
    engine::Label* caption = AddLabel(seat, "lbl_Square", "SQUARE", 26, {TEXT_LEFT, 10});
    caption->SetColor(engine::Color{1, 1, 1, 0.7f});
    caption->SetAlign(engine::TextAlign::Left);
    seat->lbl_Pos = AddLabel(seat, "lbl_Pos", "0", 50, {TEXT_LEFT, -45}, true);
    seat->lbl_Pos->SetColor(engine::Color::Hex(0xFFC107));
    seat->lbl_Pos->SetAlign(engine::TextAlign::Left);
    seat->m_Gotu = AddSprite(seat, "m_Gotu", match::PatternMarks::Look("BlueHud"), {120, 120}, BADGE_POS, 5);

    ludo::AddSeatDie(seat, 170);
    seat->boxCollider = seat->m_Button;

    // The arrow points at the die and bounces towards it: from the right in the four-seat
    // layout, from above in the two-seat one.
    const engine::Vec2 arrowPos = isTwoSeat ? DIE_POS + engine::Vec2{0, 125} : DIE_POS + engine::Vec2{66, 0};
    auto* arrow = AddSprite(seat, "m_Arrow", "ArrowHint", {56, 70}, arrowPos, 11, false);
    arrow->SetRotation(isTwoSeat ? 0.0f : -90.0f);
    seat->m_Arrow = arrow;

    // The crown over the badge. Its medals carry their ordinal ("1st"), so the seat has no
    // separate suffix label.
    seat->m_Rank = AddSprite(seat, "m_Rank", "WinnerText_1", {160, 160}, BADGE_POS, 12, false);

    seat->arrRedGotuPos = places.red;
    seat->arrGreenGotuPos = places.green;
    seat->arrYelloGotuPos = places.yellow;
    seat->arrBlueGotuPos = places.blue;
    seat->prfb_LudoGotu = [] { return snakes::SL_GotuScript::Create(); };
    return seat;
}

// The background picture and the board with its three artwork sets.
snakes::SL_ManageBGScript* BuildBackground(snakes::SnakesAndLadderGameScript* game) {
    auto* manager = game->Add<snakes::SL_ManageBGScript>("SL_ManageBGScript");
    manager->SetPanelDepth(BACKGROUND_PANEL_DEPTH);
    manager->textureBg = AddSprite(manager, "textureBg", "SL_Bg_0", {engine::Engine::UI_WIDTH, engine::Engine::UI_HEIGHT},
                                   {0, 0}, 0);
    return manager;
}

void BuildBoard(snakes::SnakesAndLadderGameScript* game, snakes::SL_ManageBGScript* manager) {
    auto* middle = game->Add<engine::Node>("m_MeddelContainer");
    middle->SetPanelDepth(BOARD_PANEL_DEPTH);
    game->m_MeddelContainer = middle;
    game->fMeddelTop = MEDDEL_TOP;
    // Measures the room for the board; never drawn.
    game->MaxLudoBoardArea = AddSprite(middle, "MaxLudoBoardArea", "Backdrop", {BOARD_SIZE, BOARD_SIZE}, {0, 0}, 0, false);
    auto* frame = AddSprite(middle, "m_BoardFrame", "Panel_Bg", {BOARD_SIZE + 44, BOARD_SIZE + 44}, {0, 0}, -2);
    frame->SetColor(engine::Color::Hex(0x1B2340, 0.85f));
    game->LudoBoard = AddSprite(middle, "LudoBoard", "SL_Board", {BOARD_SIZE, BOARD_SIZE}, {0, 0}, 0);
    for (int type = 0; type < storage::Constants::MAX_TYPE_OF_SL; ++type) {
        std::string name = "SL_Set_" + std::to_string(type);
        manager->arrSet.push_back(AddSprite(middle, name, name, {BOARD_SIZE, BOARD_SIZE}, {0, 0}, 1, false));
    }
    game->table = middle->Add<engine::Grid>("table");
    game->prfb_ChessPiece = [] { return snakes::SL_TileScript::Create(); };
}

void BuildSeats(snakes::SnakesAndLadderGameScript* game, const WaitingPlaces& places, engine::Node* soundManager) {
    // Four-seat layout; turn order runs clockwise from the bottom left: Blue, Red, Green, Yellow.
    auto* seats = game->Add<engine::Node>("m_Seats");
    seats->SetPanelDepth(SEAT_PANEL_DEPTH);
    game->arrPlayers = {
        BuildSeat(seats, "BluePlayer", {-SEAT_X, BOTTOM_SEAT_Y}, false, places, soundManager),
        BuildSeat(seats, "RedPlayer", {-SEAT_X, TOP_SEAT_Y}, false, places, soundManager),
        BuildSeat(seats, "GreenPlayer", {SEAT_X, TOP_SEAT_Y}, false, places, soundManager),
        BuildSeat(seats, "YellowPlayer", {SEAT_X, BOTTOM_SEAT_Y}, false, places, soundManager),
    };

    // Two-seat layout against one computer: both seats below the board, the turn marker
    // sliding under the seat in turn.
    auto* aiBoard = game->Add<engine::Node>("m_AI_Board");
    aiBoard->SetPanelDepth(SEAT_PANEL_DEPTH);
    aiBoard->SetPosition(0, BOTTOM_SEAT_Y);
    game->m_AI_Board = aiBoard;
    auto* marker = aiBoard->Add<engine::Node>("m_TurnMarker");
    marker->SetPosition(0, -132);
    marker->SetScale(2.0f);  // the marker's +-138 places it under either seat
    auto* activeUser = AddSprite(marker, "ActiveUser", "Btn_Gold", {230, 12}, {-138, 7}, 3);
    game->arrAiPlayers = {BuildSeat(aiBoard, "AiPlayer_0", {-SEAT_X, 0}, true, places, soundManager),
                          BuildSeat(aiBoard, "AiPlayer_1", {SEAT_X, 0}, true, places, soundManager)};
    for (snakes::SL_PlayerScript* seat : game->arrAiPlayers) seat->ActiveUser = activeUser;
}

void BuildButtons(snakes::SnakesAndLadderGameScript* game, snakes::SL_ManageBGScript* manager) {
    auto* buttons = game->Add<engine::Node>("m_Buttons");
    buttons->SetPanelDepth(BUTTON_PANEL_DEPTH);
    const storage::Settings& settings = storage::Settings::get();
    const float y = settings.IsAiMode && settings.iAiCounrt < 2 ? BUTTON_ROW_UNDER_BANNER_Y : BUTTON_ROW_Y;
    game->m_PauseButton = AddButton(buttons, "m_PauseButton", "PauseButton", {112, 112}, {-460, y});
    engine::Button* changeBg = AddButton(buttons, "m_ChanegBgButton", "level-2-icon", {112, 112}, {460, y});
    manager->m_ChanegBgButton = changeBg;
    manager->BgIcon = changeBg->Background();
}

}  // namespace

void BuildSnakesLaddersInGameScene(engine::Node& root) {
    match::MatchRecorder::Begin("snakes");
    ludo::RegisterStarsEffect();
    // Built off the scene and moved in whole, so that every script's creation hook sees the
    // widgets it was wired to.
    auto screen = std::make_unique<snakes::SnakesAndLadderGameScript>();
    screen->SetName("SnakesLaddersInGame");
    snakes::SnakesAndLadderGameScript* game = screen.get();
    snakes::SL_ManageBGScript* manager = BuildBackground(game);
    BuildBoard(game, manager);
    // The effect player; a finishing seat's stars burst over the middle of the board.
    auto* soundManager = game->Add<engine::Node>("soundManager");
    soundManager->SetPanelDepth(EFFECT_PANEL_DEPTH);
    soundManager->SetPosition(0, MEDDEL_TOP - snakes::SnakesAndLadderGameScript::MEDDEL_TOP_OFFSET - BOARD_SIZE / 2);
    game->soundManager = soundManager;
    WaitingPlaces places = BuildEntryPoint(game->m_MeddelContainer);
    BuildSeats(game, places, soundManager);
    BuildButtons(game, manager);
    game->pauseScreenScript = ludo::BuildPausePanel(game);
    game->pauseScreenScript->m_DiceStatsScreen->_Stats = [game] { return &game->diceStats; };
    game->pauseScreenScript->m_DiceStatsScreen->sHelpText = snakes::SnakesDie::HELP_TEXT;
    game->podiumScreen = ludo::BuildPodiumPanel(game);
    game->podiumScreen->isWatchOffered = true;
    root.AddChild(std::move(screen));
    if (match::MatchRecorder::IsPlayingBack()) {
        match::ReplayPlayer* player = ludo::BuildReplayBar(&root);
        player->_TargetFor = [game](const match::MatchRecord::Decision& decision) {
            return match::ReplayTarget(game->Players, decision);
        };
        player->Play(match::MatchRecorder::Playing());
    }
}

void RegisterSnakesLaddersInGameScene() {
    engine::Scenes::Register(storage::Constants::SNAKES_LADDERS_IN_GAME_SCENE, BuildSnakesLaddersInGameScene);
}

}  // namespace scenes
