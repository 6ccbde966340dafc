// The online lobby panel over the "LudoInGame" screen and the room link behind it: header,
// room code with its share button, countdown, the player's own card above the opponents' row,
// stakes' rewards, the pot, tips, Go and Back, the quit-room dialog and the time-out screen.

#include "classic/LudoInGameScript.h"
#include "online/OnLineContainerScript.h"
#include "online/OnlineRoom.h"
#include "scenes/LudoInGameParts.h"

namespace scenes::ludo {

namespace {

constexpr int LOBBY_PANEL_DEPTH = 60;
// Higher than the lobby's depth, so that the dialogs lie over the panel they belong to.
constexpr int DIALOG_PANEL_DEPTH = 70;
constexpr engine::Color NAVY = engine::Color::Hex(0x1B2340, 0.92f);
constexpr engine::Color GOLD = engine::Color::Hex(0xFFC107);

// Builds a hidden dialog without buttons. The caller adds those to the returned node, so that they
// appear and vanish with it.
engine::Node* AddDialog(engine::Node* parent, const std::string& name, const std::string& title,
                        const std::string& message) {
    auto* dialog = parent->Add<engine::Node>(name);
    dialog->SetPanelDepth(DIALOG_PANEL_DEPTH);
    auto* backdrop = dialog->Add<engine::Sprite>("m_Backdrop", "Backdrop", engine::Vec2{1080, 1920});
    backdrop->SetColor(engine::Color{0, 0, 0, 0.6f});
    // Spans the whole screen, so taps beside the panel land on the dialog and not on the lobby
    // beneath.
    dialog->Add<engine::TapArea>("m_Blocker", engine::Vec2{1080, 1920});
    auto* bg = dialog->Add<engine::Sprite>("m_Bg", "Panel_Small", engine::Vec2{900, 560});
    bg->SetColor(NAVY);
    bg->SetDepth(1);
    AddLabel(dialog, "lbl_Title", title, 60, {0, 180}, true)->SetColor(GOLD);
    auto* text = AddLabel(dialog, "lbl_Message", message, 40, {0, 40});
    // Leaves 60 units on either side of the 900-wide panel.
    text->SetMaxWidth(780);
    dialog->SetActive(false);
    return dialog;
}

}  // namespace

// Creates the room link and the lobby, ties them to each other and to the game, and returns the
// lobby hidden. Nodes belong to the parent they are added to; the script fields filled here are
// plain pointers into that tree. Positions are relative to the parent, with the origin at the
// screen's centre and y pointing up, so the edges lie at 540 and 960.
online::OnLineContainerScript* BuildLobbyPanel(classic::LudoInGameScript* game) {
    // Added to the game and not to the lobby, so hiding the lobby does not deactivate the room
    // link with it.
    auto* link = game->Add<online::OnlineRoom>("OnlineRoom");
    link->game = game;
    auto* lobby = game->Add<online::OnLineContainerScript>("onLineContainerScript");
    link->lobby = lobby;
    lobby->room = link;
    lobby->SetPanelDepth(LOBBY_PANEL_DEPTH);
    // The lobby covers the waiting match: the twilight picture under a navy shade.
    lobby->Add<engine::Sprite>("m_Background", "SL_Bg_0", engine::Vec2{1080, 1920});
    auto* shade = lobby->Add<engine::Sprite>("m_Shade", "Backdrop", engine::Vec2{1080, 1920});
    shade->SetColor(engine::Color::Hex(0x1B2340, 0.7f));
    shade->SetDepth(1);
    lobby->Add<engine::TapArea>("m_Blocker", engine::Vec2{1080, 1920});

    lobby->m_Header = lobby->Add<engine::Node>("m_Header");
    lobby->m_Header->SetPosition(0, 840);
    AddLabel(lobby->m_Header, "lbl_Title", "Play Online", 64, {0, 0}, true)->SetColor(GOLD);
    lobby->lbl_ServerVersion = AddLabel(lobby, "lbl_ServerVersion", "", 30, {400, -915});
    // A child of the header, so its -75 puts it at 765 on the screen.
    lobby->lbl_PlayerName = AddLabel(lobby->m_Header, "lbl_PlayerName", "", 40, {0, -75}, true);

    lobby->m_RoomCodeBox = lobby->Add<engine::Node>("m_RoomCodeBox");
    lobby->m_RoomCodeBox->SetPosition(0, 690);
    AddSprite(lobby->m_RoomCodeBox, "m_Bg", "Panel_Title", {760, 190}, {0, 0}, 1)->SetColor(NAVY);
    AddLabel(lobby->m_RoomCodeBox, "lbl_Caption", "Room code", 36, {-80, 45});
    // Caption and code sit 80 left of centre to make room for the share button, which covers x
    // from 205 to 335 in a box reaching to 380.
    lobby->lbl_RoomCode = AddLabel(lobby->m_RoomCodeBox, "lbl_RoomCode", "", 80, {-80, -30}, true);
    lobby->lbl_RoomCode->SetColor(GOLD);
    lobby->m_ShareButton = AddButton(lobby->m_RoomCodeBox, "m_ShareButton", "ShareButton", {130, 130}, {270, 0});

    lobby->m_TimerBox = lobby->Add<engine::Node>("m_TimerBox");
    lobby->m_TimerBox->SetPosition(0, 440);
    AddSprite(lobby->m_TimerBox, "m_Ring", "TimerRing", {200, 200}, {0, 0}, 2);
    lobby->lbl_Timer = AddLabel(lobby->m_TimerBox, "lbl_Timer", "00:45", 36, {0, 0}, true);

    // This node and Opp_Parent are left empty here; they only fix where the cards go, with the VS
    // badge between them.
    lobby->Me_Parent = lobby->Add<engine::Node>("Me_Parent");
    lobby->Me_Parent->SetPosition(0, 150);
    lobby->m_VersusBg = lobby->Add<engine::Node>("m_VersusBg");
    lobby->m_VersusBg->SetPosition(0, -70);
    AddSprite(lobby->m_VersusBg, "m_Badge", "Btn_Red", {170, 110}, {0, 0}, 1);
    AddLabel(lobby->m_VersusBg, "lbl_Vs", "VS", 56, {0, 0}, true);
    lobby->Opp_Parent = lobby->Add<engine::Node>("Opp_Parent");
    lobby->Opp_Parent->SetPosition(0, -300);

    // Shares its place with the VS badge, so showing both at once would overlap them.
    lobby->lbl_Connecting = AddLabel(lobby, "lbl_Connecting", "Connecting...", 48, {0, -70}, true);
    lobby->lbl_Waiting = AddLabel(lobby, "lbl_Waiting", "Waiting", 44, {-120, -540});
    // Left alignment keeps the start of the text in place when its length changes.
    lobby->lbl_Waiting->SetAlign(engine::TextAlign::Left);
    lobby->lbl_Reward = AddLabel(lobby, "lbl_Reward", "", 36, {0, -610});
    lobby->lbl_Reward->SetColor(GOLD);
    lobby->lbl_Reward->SetActive(false);

    lobby->m_PotBox = lobby->Add<engine::Node>("m_PotBox");
    lobby->m_PotBox->SetPosition(0, -700);
    AddSprite(lobby->m_PotBox, "m_Bg", "Pot_Bg", {420, 110}, {0, 0}, 1);
    lobby->m_PotCoinIcon = AddSprite(lobby->m_PotBox, "m_PotCoinIcon", "CoinStack", {90, 90}, {-140, 0}, 2);
    lobby->lbl_PotTotal = AddLabel(lobby->m_PotBox, "lbl_PotTotal", "0", 52, {30, 0}, true);
    lobby->lbl_PotTotal->SetColor(GOLD);

    lobby->lbl_Tip = AddLabel(lobby, "lbl_Tip", "", 34, {0, -780});
    // Wraps long tips with 50 units free at either side of the screen.
    lobby->lbl_Tip->SetMaxWidth(980);
    lobby->m_GoButton = AddButton(lobby, "m_GoButton", "Btn_Green", {360, 130}, {0, -880}, "Go");
    lobby->m_BackButton = AddButton(lobby, "m_BackButton", "BackButton", {112, 112}, {-460, 840});

    lobby->m_QuitRoomDialog = AddDialog(lobby, "m_QuitRoomDialog", "Leave the room?",
                                        "Your friends will not find the room once you leave.");
    // The two buttons are 300 wide and centred at -180 and 180, which leaves a gap of 60 between
    // them.
    lobby->m_YesQuitButton = AddButton(lobby->m_QuitRoomDialog, "m_YesQuitButton", "Btn_Orange", {300, 120},
                                       {-180, -170}, "Yes");
    lobby->m_NoQuitButton = AddButton(lobby->m_QuitRoomDialog, "m_NoQuitButton", "Btn_Green", {300, 120},
                                      {180, -170}, "No");
    lobby->m_TimeOutScreen = AddDialog(lobby, "m_TimeOutScreen", "Time out",
                                       "Nobody joined in time. Try again in a moment.");
    lobby->m_TimeOutOkButton = AddButton(lobby->m_TimeOutScreen, "m_TimeOutOkButton", "Btn_Green", {300, 120},
                                         {0, -170}, "OK");

    // These labels start with empty text, for which TextTextures makes no texture, so nothing
    // shows until a text is set.
    lobby->lbl_TestState = AddLabel(lobby, "lbl_TestState", "", 28, {-300, -915});
    lobby->lbl_TestPing = AddLabel(lobby, "lbl_TestPing", "", 28, {-100, -915});
    lobby->lbl_TestCounts = AddLabel(lobby, "lbl_TestCounts", "", 28, {0, -860});

    game->onLineContainerScript = lobby;
    // Hands the lobby's answer to the back key on to the game. This callback and the next capture
    // raw pointers, so they may only run while both nodes exist.
    game->_LobbyBackAction = [lobby] { return lobby->OnBackKey(); };
    lobby->_Callback = [game](bool isValue) { game->ReadyForGame(isValue); };
    // Done last, once the pointers and callbacks are in place; the panel stays hidden until
    // something activates it.
    lobby->SetActive(false);
    return lobby;
}

}  // namespace scenes::ludo
