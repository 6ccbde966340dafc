// The panels over a classic match: pause (switches, resume, main menu, player removal), dice,
// results, online stake information, out of lives, and the loading panel.

#include "classic/OutOfLiveScreenScript.h"
#include "match/DiceStatsScreen.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "classic/ShowInfoScreen.h"
#include "engine/Layout.h"
#include "scenes/LudoInGameParts.h"
#include "match/PatternMarks.h"

namespace scenes::ludo {

namespace {

// Builds the panels that lie over a match as node trees, stores the pieces each panel's script
// works with in that script's fields, and returns the panel hidden, so showing it is the script's
// or the caller's job. The parent node owns each finished panel; the pointers handed back or
// stored are plain references into its tree. Panel depths count up from this base and decide what
// covers what: pause 100, dice 102, stake information 105, results 110, out of lives 120, loading
// 130. A new panel has to pick its place in that order.
constexpr int PANEL_DEPTH = 100;
constexpr engine::Color NAVY = engine::Color::Hex(0x1B2340, 0.92f);
// Columns of the dice panel, UI units from its centre.
constexpr float DICE_BADGE_X = -390.0f;
// Centre of the first face column; face index i stands at -290 + 80 * i, so the six run from -290
// to 110 and leave 105 units to the sixes column at 215. Header and rows use the same constants,
// which keeps each count under its die.
constexpr float DICE_FACE_X = -290.0f;
constexpr float DICE_FACE_STEP = 80.0f;
constexpr float DICE_SIXES_X = 215.0f;
constexpr float DICE_WAIT_X = 370.0f;

// Adds a full-screen dimmer and, one depth above it, the panel picture, and returns only the
// picture so that a script can keep it. Both are sprites; a panel that needs a tap area over the
// screen or over itself adds its own.
engine::Sprite* AddPanelBg(engine::Node* panel, const std::string& sprite, engine::Vec2 size) {
    auto* backdrop = panel->Add<engine::Sprite>("m_Backdrop", "Backdrop", engine::Vec2{1080, 1920});
    backdrop->SetColor(engine::Color{0, 0, 0, 0.55f});
    auto* bg = panel->Add<engine::Sprite>("bgSprite", sprite, size);
    bg->SetColor(NAVY);
    bg->SetDepth(1);
    return bg;
}

// One player row, shared by the pause panel (removable) and the results panel. It is filled with a
// stand-by look, the blue badge and empty texts, and gets no position here.
match::PodiumRow* AddRow(engine::Node* table, int i, bool isRemovable) {
    auto* row = table->Add<match::PodiumRow>("Row_" + std::to_string(i));
    auto* bg = row->Add<engine::Sprite>("m_RowBg", "Row_Bg", engine::Vec2{800, 110});
    bg->SetDepth(2);
    row->sprAvatar = row->Add<engine::Sprite>("sprAvatar", match::PatternMarks::Look("BlueHud"), engine::Vec2{90, 90});
    row->sprAvatar->SetPosition(-330, 0);
    row->sprAvatar->SetDepth(3);
    // The remove button takes x 288 to 372, so a removable row moves its status left to 170; a
    // results row has no button and keeps it at 300.
    const float fStatusX = isRemovable ? 170.0f : 300.0f;
    row->lbl_Name = AddLabel(row, "lbl_Name", "", 40, {-260, 0}, true);
    row->lbl_Name->SetAlign(engine::TextAlign::Left);
    // The name ends before the status, which is at most "Winner" wide (about 130 units).
    row->lbl_Name->SetFitWidth(fStatusX - 75.0f - -260.0f, 30.0f);
    row->lbl_Status = AddLabel(row, "lbl_Status", "", 36, {fStatusX, 0});
    row->lbl_Status->SetColor(engine::Color::Hex(0xFFC107));
    if (isRemovable) {
        // Set only together with the button, so a results row keeps the defaults of PodiumRow for
        // both fields.
        row->isShowCloseButton = true;
        row->m_RemoveButton = AddButton(row, "m_RemoveButton", "CloseButton", {84, 84}, {330, 0});
    }
    return row;
}

}  // namespace

// A row of the dice panel: the badge (or a caption), the six face counts, sixes, longest wait.
match::DiceStatsScreen::Row AddDiceRow(engine::Node* panel, const std::string& name, float y, bool isTotals) {
    // Only a bundle of pointers, returned by value; the nodes themselves belong to the panel. A
    // row has either a caption or a badge, so code that walks rows must not expect both.
    match::DiceStatsScreen::Row row;
    row.root = panel->Add<engine::Node>(name);
    row.root->SetPosition(0, y);
    if (isTotals) {
        // The caption stands 70 above the totals' own numbers: with the row at -170 it lands at
        // -100, between the last player row at -15 and the totals.
        row.lbl_Caption = AddLabel(row.root, "lbl_Caption", match::DiceStatsScreen::TOTALS_CAPTION, 36, {0, 70}, true);
        row.lbl_Caption->SetColor(engine::Color::Hex(0xFFC107));
    } else {
        row.spr_Badge = AddSprite(row.root, "spr_Badge", match::PatternMarks::Look("BlueHud"), {76, 76}, {DICE_BADGE_X, 0}, 3);
    }
    for (int face = 0; face < match::DiceStatsScreen::FACES; ++face) {
        // The array counts faces from 0 while node names count from 1, so index 0 is lbl_Face1.
        row.arrFaces[static_cast<size_t>(face)] =
            AddLabel(row.root, "lbl_Face" + std::to_string(face + 1), "0", 36, {DICE_FACE_X + face * DICE_FACE_STEP, 0});
    }
    row.lbl_Sixes = AddLabel(row.root, "lbl_Sixes", "0", 36, {DICE_SIXES_X, 0}, true);
    row.lbl_Wait = AddLabel(row.root, "lbl_Wait", "0", 36, {DICE_WAIT_X, 0}, true);
    return row;
}

namespace {

// Returns the panel without a parent, so the caller chooses when it joins the tree;
// BuildPausePanel relies on this to add it after the pause panel.
std::unique_ptr<match::DiceStatsScreen> MakeDiceStatsPanel() {
    auto panel = std::make_unique<match::DiceStatsScreen>();
    panel->SetName("diceStatsScreen");
    match::DiceStatsScreen* dice = panel.get();
    dice->SetPanelDepth(PANEL_DEPTH + 2);
    dice->SetKeyNavigable(true);
    dice->SetPauseMode(engine::PauseMode::Always);  // it opens over the paused match
    dice->Add<engine::TapArea>("m_Trancparact", engine::Vec2{1080, 1920});
    AddPanelBg(dice, "Panel_Tall", {960, 1090});
    // Lies above the full-screen tap area, so a tap on the panel does not fall through to it.
    dice->Add<engine::TapArea>("m_PanelBlocker", engine::Vec2{960, 1090})->SetDepth(2);
    dice->lbl_Title = AddLabel(dice, "lbl_Title", match::DiceStatsScreen::TITLE, 64, {0, 470}, true);
    dice->lbl_Title->SetColor(engine::Color::Hex(0xFFC107));
    dice->m_CloseButton = AddButton(dice, "m_CloseButton", "CloseButton", {96, 96}, {400, 475});
    // The header: a die face over each count, then the two totals' captions.
    for (int face = 0; face < match::DiceStatsScreen::FACES; ++face) {
        dice->arrFaceHeaders[static_cast<size_t>(face)] =
            AddSprite(dice, "spr_Face" + std::to_string(face + 1), "Dice_" + std::to_string(face + 1), {58, 58},
                      {DICE_FACE_X + face * DICE_FACE_STEP, 370}, 3);
    }
    dice->lbl_SixesHeader = AddLabel(dice, "lbl_SixesHeader", "Sixes", 30, {DICE_SIXES_X, 370}, true);
    dice->lbl_SixesHeader->SetMaxWidth(130);
    AddLabel(dice, "lbl_WaitHeader", "Longest wait", 30, {DICE_WAIT_X, 370}, true)->SetMaxWidth(150);
    for (int i = 0; i < 4; ++i) {
        // Rows go down in steps of 95 from 270: 270, 175, 80 and -15. All four are made whatever
        // the number of players.
        dice->arrRows.push_back(AddDiceRow(dice, "Row_" + std::to_string(i), 270.0f - static_cast<float>(i) * 95.0f, false));
    }
    dice->totalsRow = AddDiceRow(dice, "Totals", -170, true);
    dice->lbl_Help = AddLabel(dice, "lbl_Help", "", 32, {0, -340});
    dice->lbl_Help->SetMaxWidth(840);
    // The raw pointer is good as long as the handler is, since the panel holds the handler itself.
    dice->SetOnBack([dice] { dice->CloseButtonOnTap(); });
    dice->SetActive(false);
    return panel;
}

}  // namespace

// A dice panel without a pause panel. BuildPausePanel already makes one of its own, so a parent
// given both calls ends up with two.
match::DiceStatsScreen* BuildDiceStatsPanel(engine::Node* parent) { return parent->AddChild(MakeDiceStatsPanel()); }

match::PauseScreenScript* BuildPausePanel(engine::Node* parent) {
    // Made whole and hidden before it joins the parent, so that it may also be built while the
    // match runs (on its first opening) with no hook seeing it half made.
    auto panel = std::make_unique<match::PauseScreenScript>();
    panel->SetName("pauseScreenScript");
    match::PauseScreenScript* pause = panel.get();
    pause->SetPanelDepth(PANEL_DEPTH);
    pause->SetKeyNavigable(true);
    pause->m_Trancparact = pause->Add<engine::TapArea>("m_Trancparact", engine::Vec2{1080, 1920});
    pause->bgSprite = AddPanelBg(pause, "Panel_Tall", {960, 1090});
    // A tap on the panel itself must not reach the backdrop behind it.
    pause->Add<engine::TapArea>("m_PanelBlocker", engine::Vec2{960, 1090})->SetDepth(2);
    // Title, switches and the removal list hang from the top edge, the two buttons stand on
    // the bottom edge: the panel is 1090, 990 or 600 high by the number of names.
    auto* top = pause->Add<engine::Node>("m_TopEdge");
    pause->m_TopEdge = top;
    auto* title = AddLabel(top, "lbl_Title", match::PauseScreenScript::PAUSED_TITLE, 64, {0, -75}, true);
    pause->lbl_Title = title;
    // The parent is also recorded as the match being paused, so pass the match node itself and not
    // a container inside it.
    pause->m_PausedMatch = parent;
    title->SetColor(engine::Color::Hex(0xFFC107));
    pause->m_CloseButton = AddButton(top, "m_CloseButton", "CloseButton", {96, 96}, {400, -70});
    engine::Button* sfx = AddButton(top, "m_SFXButton", "SoundOnButton", {128, 128}, {-330, -190});
    pause->m_SFXButton = sfx;
    // The button's own background picture, not a second sprite: changing it changes the button's
    // face. The music and patterns buttons are kept the same way.
    pause->m_SFXSprite = sfx->Background();
    engine::Button* music = AddButton(top, "m_MusicButton", "MusicOnButton", {128, 128}, {-110, -190});
    pause->m_MusicButton = music;
    pause->m_MusicSprite = music->Background();
    pause->m_DiceButton = AddButton(top, "m_DiceButton", "DiceButton", {128, 128}, {330, -190});
    std::unique_ptr<match::DiceStatsScreen> dice = MakeDiceStatsPanel();
    // Taken before ownership moves to the parent below; the move leaves the object where it is, so
    // this pointer stays valid. The dice panel becomes a sibling of the pause panel, not its
    // child, and callers reach it through this field.
    pause->m_DiceStatsScreen = dice.get();
    engine::Button* patterns = AddButton(top, "m_PatternsButton", "PatternsOffButton", {128, 128}, {110, -190});
    pause->m_PatternsButton = patterns;
    pause->m_PatternsSprite = patterns->Background();
    pause->lbl_RemovePlayers = AddLabel(top, "lbl_RemovePlayers", "Remove Players", 48, {0, -315}, true);
    pause->lbl_Msg = AddLabel(top, "lbl_Msg", "Tap the cross to take a player out of the match", 32, {0, -370});
    pause->lbl_Msg->SetMaxWidth(820);
    pause->table = top->Add<engine::Table>("table");
    pause->table->SetPosition(0, -420);
    pause->table->SetDepth(5);
    for (int i = 0; i < 4; ++i) pause->arrRows.push_back(AddRow(pause->table, i, true));
    auto* bottom = pause->Add<engine::Node>("m_BottomEdge");
    pause->m_BottomEdge = bottom;
    // Positions count up from the bottom edge: the buttons span 45 to 175 above it, which leaves
    // the strip below them for the keys line centred at 26.
    pause->m_ResumeButton = AddButton(bottom, "m_ResumeButton", "Btn_Green", {400, 130}, {-215, 110}, "Resume");
    pause->m_MainMenuButton = AddButton(bottom, "m_MainMenuButton", "Btn_Orange", {400, 130}, {215, 110}, "Main Menu");
    // Under the buttons, clear of the rows at every panel height.
    pause->lbl_Keys = AddLabel(bottom, "lbl_Keys", match::PauseScreenScript::KEYS_LINE, 26, {0, 26});
    pause->lbl_Keys->SetColor(engine::Color::Hex(0xB8C2E0));
    pause->lbl_Keys->SetFitWidth(900, 20);
    // Half of the 1090 high picture made above, so the title at -75 from the edge stands at 470
    // from the centre. If the panel's height changes, the picture and both edge nodes have to
    // change together.
    pause->m_TopEdge->SetPosition(0, 545);
    pause->m_BottomEdge->SetPosition(0, -545);
    pause->SetActive(false);
    // The unique_ptr is empty after this, so only the raw pointer may be used from here on.
    parent->AddChild(std::move(panel));
    parent->AddChild(std::move(dice));  // the dice panel opens over the pause panel
    return pause;
}

// Added to the parent at once and hidden only at the end, unlike the pause panel, so it is meant
// to be built with the scene and not in a running match.
match::PodiumScreen* BuildPodiumPanel(engine::Node* parent) {
    auto* podium = parent->Add<match::PodiumScreen>("podiumScreen");
    podium->SetPanelDepth(PANEL_DEPTH + 10);
    podium->SetKeyNavigable(true);
    podium->bgSprite = AddPanelBg(podium, "Panel_Bg", {960, 760});
    // The crown sits on the top edge above the title; Home and Replay stand on the bottom edge.
    auto* top = podium->Add<engine::Node>("m_TopEdge");
    podium->m_TopEdge = top;
    auto* crown = top->Add<engine::Sprite>("m_Crown", "Crown", engine::Vec2{150, 120});
    crown->SetPosition(0, 40);
    crown->SetDepth(3);
    auto* title = AddLabel(top, "lbl_Title", "Results", 64, {0, -70}, true);
    title->SetColor(engine::Color::Hex(0xFFC107));
    podium->table = top->Add<engine::Table>("table");
    podium->table->SetPosition(0, -120);
    podium->table->SetDepth(5);
    for (int i = 0; i < 4; ++i) podium->arrRows.push_back(AddRow(podium->table, i, false));
    auto* bottom = podium->Add<engine::Node>("m_BottomEdge");
    podium->m_BottomEdge = bottom;
    podium->m_HomeButton = AddButton(bottom, "m_HomeButton", "HomeButton", {128, 128}, {-120, 70});
    podium->m_ReplayButton = AddButton(bottom, "m_ReplayButton", "ReplayButton", {128, 128}, {120, 70});
    // Below the panel, apart from the two round buttons; shown only where the match was kept.
    podium->m_WatchButton = AddButton(bottom, "m_WatchButton", "Btn_Blue", {540, 116}, {0, -96}, "Watch last match");
    // Starts hidden even where watching is offered; the scene sets that flag on the screen after
    // this builder returns.
    podium->m_WatchButton->SetActive(false);
    // Half of the 760 high picture, as on the pause panel. The watch button at -96 from the bottom
    // edge has its top 38 units below the panel.
    podium->m_TopEdge->SetPosition(0, 380);
    podium->m_BottomEdge->SetPosition(0, -380);
    podium->SetActive(false);
    return podium;
}

// The one panel here with neither a dimmer nor a full-screen tap area: it covers only its own 880
// by 300 picture, centred at y 560.
classic::ShowInfoScreen* BuildInfoPanel(engine::Node* parent) {
    auto* info = parent->Add<classic::ShowInfoScreen>("showInfoScreen");
    info->SetPanelDepth(PANEL_DEPTH + 5);
    info->SetPosition(0, 560);
    // Picture, texts and button all hang from this node, so moving it moves them as one while the
    // screen's own position stays put.
    info->MovingPanel = info->Add<engine::Node>("MovingPanel");
    auto* bg = info->MovingPanel->Add<engine::Sprite>("bgSprite", "Panel_Small", engine::Vec2{880, 300});
    bg->SetColor(NAVY);
    info->lbl_EntryAmount = AddLabel(info->MovingPanel, "lbl_EntryAmount", "", 40, {0, 80}, true);
    info->lbl_WinnerPosRewards = AddLabel(info->MovingPanel, "lbl_WinnerPosRewards", "", 36, {0, -20});
    info->lbl_WinnerPosRewards->SetMaxWidth(800);
    info->m_ReturnButton = AddButton(info->MovingPanel, "m_ReturnButton", "CloseButton", {80, 80}, {390, 110});
    info->SetActive(false);
    return info;
}

classic::OutOfLiveScreenScript* BuildOutOfLivesPanel(engine::Node* parent) {
    auto* panel = parent->Add<classic::OutOfLiveScreenScript>("outOfLiveScreen");
    panel->SetPanelDepth(PANEL_DEPTH + 20);
    panel->SetKeyNavigable(true);
    AddPanelBg(panel, "Panel_Small", {720, 480});
    AddLabel(panel, "lbl_Title", "Out of lives", 56, {0, 150}, true)->SetColor(engine::Color::Hex(0xFFC107));
    AddLabel(panel, "lbl_Msg", "You missed too many turns to go on playing.", 36, {0, 30})->SetMaxWidth(620);
    panel->m_OkButton = AddButton(panel, "m_OkButton", "Btn_Green", {360, 120}, {0, -140}, "OK");
    panel->SetActive(false);
    return panel;
}

// A plain node with no script, so whoever keeps the returned pointer switches it on and off. Being
// the deepest in the order, it also covers the out of lives panel.
engine::Node* BuildLoadingPanel(engine::Node* parent) {
    auto* loading = parent->Add<engine::Node>("m_LoadingScreen");
    loading->SetPanelDepth(PANEL_DEPTH + 30);
    auto* bg = loading->Add<engine::Sprite>("m_Bg", "Backdrop", engine::Vec2{1080, 1920});
    bg->SetColor(engine::Color::Hex(0x1B2340));
    // Keeps taps off everything underneath while the panel is shown; the background sprite alone
    // only hides it.
    loading->Add<engine::TapArea>("m_Blocker", engine::Vec2{1080, 1920});
    auto* spinner = loading->Add<engine::Sprite>("m_Spinner", "LoadingSpinner", engine::Vec2{128, 128});
    spinner->SetDepth(2);
    AddLabel(loading, "lbl_Loading", "Loading...", 48, {0, -120}, true);
    loading->SetActive(false);
    return loading;
}

}  // namespace scenes::ludo
