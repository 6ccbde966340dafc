// The online parts of the "LudoInGame" screen: the emoji picker and each seat's emoji widgets,
// the signal indicator, the disconnected screen, the online results with their rate prompt.
// All hidden offline.

#include "classic/EmojiScreenScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "engine/Layout.h"
#include "menus/RateUsScript.h"
#include "online/DisconnectedScript.h"
#include "online/LowWifiNotificationScript.h"
#include "online/OnlinePodiumScreen.h"
#include "scenes/LudoInGameParts.h"
#include "scenes/MainMenuScene.h"

namespace scenes::ludo {

namespace {

constexpr int PANEL_DEPTH = 100;
constexpr engine::Color NAVY = engine::Color::Hex(0x1B2340, 0.92f);
constexpr engine::Color GOLD = engine::Color::Hex(0xFFC107);

engine::Sprite* AddBackdrop(engine::Node* panel) {
    auto* backdrop = panel->Add<engine::Sprite>("m_Backdrop", "Backdrop", engine::Vec2{1080, 1920});
    backdrop->SetColor(engine::Color{0, 0, 0, 0.55f});
    return backdrop;
}

engine::Sprite* AddNavyPanel(engine::Node* parent, const std::string& sprite, engine::Vec2 size) {
    auto* bg = AddSprite(parent, "bgSprite", sprite, size, {0, 0}, 1);
    bg->SetColor(NAVY);
    return bg;
}

}  // namespace

void AddSeatOnlineWidgets(classic::PlayerScript* seat) {
    // The signal indicator at the top band's right end, past the name; its countdown beside it.
    auto* wifi = seat->Add<online::LowWifiNotificationScript>("m_LowWifiContainer");
    wifi->SetPosition(SIGNAL_POS);
    wifi->spr_LowWifiNotification =
        AddSprite(wifi, "spr_LowWifiNotification", "Wifi", {SIGNAL_SIZE, SIGNAL_SIZE}, {0, 0}, 12);
    wifi->lbl_Count = AddLabel(wifi, "lbl_Count", "", 34, {-40, 0}, true);
    wifi->lbl_Count->SetColor(engine::Color::Hex(0xFF5252));
    wifi->SetActive(false);
    seat->m_LowWifiContainer = wifi;

    // Where the seat's emoji flights start: over its badge.
    auto* start = seat->Add<engine::Node>("m_EmojiStartPoint");
    start->SetPosition(BADGE_POS);
    if (seat->isRed) seat->m_RedEmojiStartPoint = start;
    if (seat->isGreen) seat->m_GreenEmojiStartPoint = start;
    if (seat->isYellow) seat->m_YellowEmojiStartPoint = start;
    if (seat->isBlue) seat->m_BlueEmojiStartPoint = start;
    // The last emoji the seat sent sits on the emoji button.
    seat->m_EmojiiCon = AddSprite(seat->m_EmojiButton, "m_EmojiiCon", "", {56, 56}, {0, 0}, 32);
}

classic::EmojiScreenScript* BuildEmojiPicker(classic::LudoInGameScript* game) {
    auto* screen = game->Add<classic::EmojiScreenScript>("m_EmojiScreen");
    screen->SetPanelDepth(PANEL_DEPTH + 2);
    screen->SetKeyNavigable(true);
    AddBackdrop(screen)->SetColor(engine::Color{0, 0, 0, 0.35f});
    screen->m_OverLay = screen->Add<engine::TapArea>("m_OverLay", engine::Vec2{1080, 1920});
    // The container turns half round for the top seats; the picker stands above the bottom seats.
    auto* container = screen->Add<engine::Node>("m_EmojiRotationContainer");
    auto* panel = container->Add<engine::Node>("m_Panel");
    panel->SetPosition(0, -330);
    AddNavyPanel(panel, "Panel_Small", {720, 600});
    panel->Add<engine::TapArea>("m_PanelBlocker", engine::Vec2{720, 600})->SetDepth(2);
    screen->m_CloseButton = AddButton(panel, "m_CloseButton", "CloseButton", {80, 80}, {330, 270});
    auto* grid = panel->Add<engine::Grid>("m_Grid");
    grid->fCellWidth = 150;
    grid->fCellHeight = 130;
    grid->iMaxPerLine = 4;
    grid->pivot = engine::Grid::Pivot::Center;
    grid->SetDepth(5);
    screen->m_Grid = grid;
    screen->prfb_EmojiItem = [] {
        auto entry = std::make_unique<engine::Button>("", engine::Vec2{115, 115});
        entry->SetDepth(30);
        if (entry->Background() != nullptr) entry->Background()->SetDepth(30);
        return entry;
    };
    for (classic::PlayerScript* seat : game->arrPlayers) {
        seat->emojiScreenScript = screen;
        seat->m_EmojiRotationContainer = container;
    }
    screen->SetActive(false);
    return screen;
}

online::OnlinePodiumScreen* BuildOnlinePodium(classic::LudoInGameScript* game) {
    auto* podium = game->Add<online::OnlinePodiumScreen>("onlinePodiumScreen");
    podium->SetPanelDepth(PANEL_DEPTH + 10);
    podium->SetKeyNavigable(true);
    AddBackdrop(podium);
    podium->Add<engine::TapArea>("m_Blocker", engine::Vec2{1080, 1920});
    auto* panel = podium->Add<engine::Node>("m_SlidingPanel");
    // Above the board, which the controller moves down and shrinks for the results.
    panel->SetPosition(0, 420);
    podium->m_SlidingPanel = panel;
    AddNavyPanel(panel, "Panel_Bg", {960, 620});
    AddSprite(panel, "m_Crown", "Crown", {150, 120}, {0, 300}, 3);
    auto* title = AddLabel(panel, "lbl_Title", "Results", 64, {0, 200}, true);
    title->SetColor(GOLD);
    podium->lbl_Pos = AddLabel(panel, "lbl_Pos", "", 56, {0, 100}, true);
    podium->lbl_PosMsg = AddLabel(panel, "lbl_PosMsg", "", 44, {0, 10});
    podium->lbl_PosMsg->SetColor(GOLD);
    podium->m_CoinStartPoint = AddSprite(panel, "m_CoinStartPoint", "CoinStack", {120, 120}, {-240, -100}, 4);
    podium->m_CoinEndPoint = AddSprite(panel, "m_CoinEndPoint", "Coin", {64, 64}, {240, -100}, 4);
    podium->m_HomeButton = AddButton(panel, "m_HomeButton", "HomeButton", {128, 128}, {0, -220});
    // Under the panel, apart from Home, as on the offline results.
    podium->m_WatchButton = AddButton(panel, "m_WatchButton", "Btn_Blue", {540, 100}, {0, -368}, "Watch last match");
    podium->m_WatchButton->SetActive(false);
    podium->prfb_Coin = [] { return std::make_unique<engine::Sprite>("Coin", engine::Vec2{64, 64}); };
    podium->rateUsScript = BuildRateUsPrompt(*game, PANEL_DEPTH + 40);
    podium->SetActive(false);
    game->onlinePodiumScreen = podium;
    game->_ShowOnlinePodium = [game, podium](const std::vector<std::string>& rankPos) {
        for (classic::PlayerScript* seat : game->Players) {
            if (seat->m_EmojiButton != nullptr) seat->m_EmojiButton->SetActive(false);
        }
        podium->UpdatePodiumRank(rankPos);
    };
    return podium;
}

online::DisconnectedScript* BuildDisconnectedPanel(classic::LudoInGameScript* game) {
    // The script listens from the start of the screen; only its container is hidden.
    auto* disconnected = game->Add<online::DisconnectedScript>("disconnectedScreen");
    disconnected->SetPanelDepth(PANEL_DEPTH + 35);  // above the loading panel
    disconnected->SetKeyNavigable(true);
    auto* container = disconnected->Add<engine::Node>("m_Container");
    disconnected->m_Container = container;
    AddBackdrop(container);
    container->Add<engine::TapArea>("m_Blocker", engine::Vec2{1080, 1920});
    AddNavyPanel(container, "Panel_Small", {720, 480});
    AddSprite(container, "m_Wifi", "Wifi", {96, 96}, {0, 140}, 3)->SetColor(engine::Color{1, 0, 0, 1});
    AddLabel(container, "lbl_Title", "Disconnected", 56, {0, 50}, true)->SetColor(GOLD);
    AddLabel(container, "lbl_Msg", "The connection to the game server was lost.", 36, {0, -30})->SetMaxWidth(620);
    disconnected->m_OkButton = AddButton(container, "m_OkButton", "Btn_Green", {360, 120}, {0, -150}, "OK");
    container->SetActive(false);
    return disconnected;
}

}  // namespace scenes::ludo
