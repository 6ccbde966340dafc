/*
 * Builds the variant's screen as one node tree and joins its scripts by plain pointers, which stay
 * usable because the tree owns the nodes. BuildOrvinScene makes the manager first; BuildMatch,
 * BuildMainMenu and BuildChooser hang their parts under it, and the manager and the match then get
 * the same pause and podium panels. Only after this wiring does the tree go to the scene root. A
 * pending playback adds the replay bar last, beside the screen and not inside it.
 */
#include "scenes/OrvinScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Scenes.h"
#include "match/DiceStatsScreen.h"
#include "match/MatchRecorder.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumScreen.h"
#include "match/ReplayPlayer.h"
#include "match/ReplayTarget.h"
#include "match/SeatColours.h"
#include "menus/ExitScreenScript.h"
#include "scenes/LudoInGameParts.h"
#include "scenes/MainMenuScene.h"
#include "variant/OrvinBoard.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinLudoTileScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/OrvinRules.h"
#include "variant/Orv_ChoosePlayerScript.h"
#include "variant/Orv_MainMenuScript.h"
#include "variant/QuickStart.h"
#include "match/PatternMarks.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;
using ludo::AddButton;
using ludo::AddLabel;
using ludo::AddSprite;

// Layout of the portrait screen, UI units (origin at the centre, +y up).
constexpr float BOARD_SIZE = 1000.0f;
constexpr float MEDDEL_TOP = 640.0f;  // the board's top edge sits the controller's offset below
constexpr Vec2 SEAT_SIZE{500, 220};
// A 500-wide panel centred 275 from the middle spans 25 to 525: 50 units stay free between two
// neighbours and 15 to the edge of the 1080-wide screen.
constexpr float SEAT_X = 275.0f;
constexpr float TOP_SEAT_Y = 660.0f;
constexpr float BOTTOM_SEAT_Y = -600.0f;
constexpr float WAITING_SCALE = 2.5f;  // tokens in the seat panel, a little smaller than on squares
constexpr Color GOLD = Color::Hex(0xFFC107);
constexpr Color NAVY = Color::Hex(0x1B2340, 0.92f);

// Higher panels lie over lower ones. The match uses 10 to 18 (seats at +5, buttons at +8), so
// raising an offset to +10 or more would reach the menu's 20. The exit panel at 130 also lies over
// the replay bar's 108.
constexpr int BACKGROUND_DEPTH = 0;
constexpr int MATCH_DEPTH = 10;
constexpr int MENU_DEPTH = 20;
constexpr int CHOOSER_DEPTH = 40;
constexpr int EFFECT_DEPTH = 90;
constexpr int EXIT_DEPTH = 130;

// Where each colour's panel stands (red, green, yellow, blue): beside its home side.
constexpr std::array<Vec2, 4> CORNERS = {
    Vec2{-SEAT_X, TOP_SEAT_Y}, Vec2{SEAT_X, TOP_SEAT_Y}, Vec2{SEAT_X, BOTTOM_SEAT_Y}, Vec2{-SEAT_X, BOTTOM_SEAT_Y}};

// [SECTION] The match

// A seat panel: badge and name on the left, the four waiting places with the finish markers
// under them, the die on the right.
variant::OrvinPlayerScript* BuildSeat(engine::Node* parent, const std::string& key, engine::Node* soundManager) {
    auto* seat = parent->Add<variant::OrvinPlayerScript>(key);
    seat->arrColourCorners = CORNERS;
    seat->soundManager = soundManager;
    AddSprite(seat, "m_Bg", "SeatPanel_Bg", SEAT_SIZE, {0, 0}, 0);
    seat->m_Gotu = AddSprite(seat, "m_Gotu", match::PatternMarks::Look("RedHud"), {80, 80}, {-195, 55}, 5);

    // These tables hold the addresses of the seat's own fields, so that one loop can fill four
    // differently named members. Index c follows SeatColours::All(), which runs red, green,
    // yellow, blue; an entry out of that order would file one colour's widget under another
    // without any error.
    engine::Label** names[4] = {&seat->lbl_RedPlayerName, &seat->lbl_GreenPlayerName, &seat->lbl_YellowPlayerName,
                                &seat->lbl_BluePlayerName};
    engine::Sprite** crowns[4] = {&seat->m_RedCrown, &seat->m_GreenCrown, &seat->m_YellowCrown, &seat->m_BlueCrown};
    std::vector<engine::Node*>* places[4] = {&seat->arrRedGotuPos, &seat->arrGreenGotuPos, &seat->arrYelloGotuPos,
                                             &seat->arrBlueGotuPos};
    std::vector<engine::Sprite*>* markers[4] = {&seat->arrRedFhinishedPoints, &seat->arrGreenFhinishedPoints,
                                                &seat->arrYellowFhinishedPoints, &seat->arrBlueFhinishedPoints};
    for (int c = 0; c < 4; ++c) {
        const std::string colour(match::SeatColours::All()[static_cast<size_t>(c)].displayName);
        engine::Label* label = AddLabel(seat, "lbl_" + colour + "PlayerName", colour, 30, {-140, 58}, true);
        label->SetAlign(engine::TextAlign::Left);
        label->SetFitWidth(215, 22);  // one line, clear of the die's highlight
        // All four names sit on the same spot, so each starts inactive; two shown together would
        // overprint.
        label->SetActive(false);
        *names[c] = label;
        engine::Sprite* crown = AddSprite(seat, "m_" + colour + "Crown", "Crown", {80, 64}, {-195, 110}, 12, false);
        AddSprite(crown, "lbl_WinnerPos", "WinnerText_1", {80, 80}, {0, -60}, 13);
        *crowns[c] = crown;
    }
    // One row of waiting places serves whichever colour the seat plays.
    std::vector<engine::Node*> row;
    std::vector<engine::Sprite*> dots;
    for (int i = 0; i < 4; ++i) {
        // The places stand at x = -190, -122, -54 and 14. With slots 62 wide this leaves 6 units
        // between them, and the last ends at 45, short of the die's highlight, which begins at 160
        // - 100 = 60.
        const float x = -190.0f + 68.0f * static_cast<float>(i);
        AddSprite(seat, "m_Slot_" + std::to_string(i), "OverLay-1", {62, 62}, {x, -20}, 2)
            ->SetColor(Color{1, 1, 1, 0.18f});
        auto* place = seat->Add<engine::Node>("m_GotuPos_" + std::to_string(i));
        place->SetPosition(x, -20);
        // The scale sits on the empty place and not on the slot picture, so it enlarges what is
        // put into the place and leaves the slot at its 62 units.
        place->SetScale(WAITING_SCALE);
        row.push_back(place);
        dots.push_back(AddSprite(seat, "m_Finish_" + std::to_string(i), "OverLay-1", {30, 30}, {x, -82}, 3));
    }
    // Each colour's list gets a copy of the pointers, not nodes of its own: the four lists name
    // the same four places and the same four dots. Moving or tinting one through any list
    // therefore changes it for every colour.
    for (int c = 0; c < 4; ++c) {
        *places[c] = row;
        *markers[c] = dots;
    }
    // Has to come before the lines below, which reach through m_Dice and m_HighLighter and take
    // m_Button as the die's collider.
    ludo::AddSeatDie(seat, 170);
    seat->m_Dice->SetPosition(160, 0);
    seat->m_HighLighter->SetSpriteName("Orvin_Highlight");
    seat->m_HighLighter->SetSize(200, 200);
    seat->diceBoxCollider = seat->m_Button;
    // The seat turns its arrow towards the die from its corner's open side.
    seat->m_Arrow = AddSprite(seat, "m_Arrow", "ArrowHint", {56, 70}, {160, 130}, 11, false);
    // The factory captures nothing, so it can be called long after this builder has returned.
    seat->prfb_LudoGotu = [] { return variant::OrvinGotuScript::Create(); };
    // Seats start inactive because a match may have only two or three players.
    seat->SetActive(false);
    return seat;
}

variant::OrvinLudoInGameScript* BuildMatch(variant::OrvinManagerScript* manager) {
    auto* game = manager->Add<variant::OrvinLudoInGameScript>("OrvinLudoInGame");
    game->SetPanelDepth(MATCH_DEPTH);
    auto* middle = game->Add<engine::Node>("m_MeddelContainer");
    game->m_MeddelContainer = middle;
    game->fMeddelTop = MEDDEL_TOP;
    // Measures the room for the board; never drawn.
    game->MaxLudoBoardArea =
        AddSprite(middle, "MaxLudoBoardArea", "Backdrop", {BOARD_SIZE, BOARD_SIZE}, {0, 0}, 0, false);
    // The frame is 60 wider than the measured area, so its border reaches 30 units past the
    // squares on each side.
    game->LudoBoard = AddSprite(middle, "LudoBoard", "Orvin_Board", {BOARD_SIZE + 60, BOARD_SIZE + 60}, {0, 0}, 0);
    game->table = middle->Add<engine::Grid>("table");
    game->prfb_ChessPiece = [] { return variant::OrvinLudoTileScript::Create(); };

    // Finishing stars burst over the middle of the board.
    auto* soundManager = game->Add<engine::Node>("soundManager");
    soundManager->SetPanelDepth(EFFECT_DEPTH);
    // The board's top edge lies at MEDDEL_TOP less the controller's offset, and half a board below
    // that is its middle: 640 - offset - 500. The same MEDDEL_TOP goes into fMeddelTop above; if
    // the two differed, the stars would burst off centre.
    soundManager->SetPosition(0, MEDDEL_TOP - variant::OrvinLudoInGameScript::MEDDEL_TOP_OFFSET - BOARD_SIZE / 2);
    auto* seats = game->Add<engine::Node>("m_Seats");
    seats->SetPanelDepth(MATCH_DEPTH + 5);
    // The chooser's order; against the computer seats 0 and 2 play, on opposite corners.
    for (const char* key : {"RedPlayer", "BluePlayer", "GreenPlayer", "YellowPlayer"}) {
        // The position in arrPlayers is the seat number, so the order of the keys matters and not
        // just their presence.
        game->arrPlayers.push_back(BuildSeat(seats, key, soundManager));
    }
    auto* buttons = game->Add<engine::Node>("m_Buttons");
    buttons->SetPanelDepth(MATCH_DEPTH + 8);
    // The button's lower edge is at 860 - 56 = 804, clear of the top seats, which end at 660 + 110
    // = 770.
    game->m_PauseButton = AddButton(buttons, "m_PauseButton", "PauseButton", {112, 112}, {-460, 860});
    game->SetActive(false);
    return game;
}

// A kept match the screen was opened to play again: it starts at once under the replay's bar.
void BuildReplay(engine::Node& root, variant::OrvinManagerScript* manager) {
    // Replaces whatever the builder took from the quick start, so a replay never waits at the
    // menu.
    manager->isStartMatchAtOnce = true;
    variant::OrvinLudoInGameScript* game = manager->orvinLudoInGameScript;
    match::ReplayPlayer* player = ludo::BuildReplayBar(&root);
    // Looks into game->Players at each call rather than keeping a copy, so it works with the
    // players the match has at that moment. The game pointer holds because the bar and the screen
    // both live under the same root.
    player->_TargetFor = [game](const match::MatchRecord::Decision& decision) {
        return match::ReplayTarget(game->Players, decision);
    };
    player->_Leave = [manager] { manager->GoToMainMenu(); };
    // Playback begins only after both callbacks are set, so neither can be missing when it needs
    // one.
    player->Play(match::MatchRecorder::Playing());
    manager->m_ReplayPlayer = player;
}

// [SECTION] Menus

// The menu's picture of the board: the 5 x 5 squares with their home colours and the centre.
void AddBoardPicture(engine::Node* parent, Vec2 at, float fSide) {
    auto* picture = parent->Add<engine::Node>("m_BoardPicture");
    picture->SetPosition(at);
    AddSprite(picture, "Frame", "Orvin_Board", {fSide + 50, fSide + 50}, {0, 0}, 1);
    const float w = fSide / 5;
    // Squares are numbered from 1, row by row from the top left. With a side of 640, w is 128:
    // square 1 lands at (-256, 256), square 13 at (0, 0) and square 25 at (256, -256).
    for (int number = 1; number <= variant::OrvinBoard::SQUARE_COUNT; ++number) {
        const int iRow = (number - 1) / 5, iColumn = (number - 1) % 5;
        const Vec2 cell{(static_cast<float>(iColumn) - 2) * w, (2 - static_cast<float>(iRow)) * w};
        const bool isCentre = number == variant::OrvinBoard::CENTRE;
        auto* square = AddSprite(picture, "Square_" + std::to_string(number), isCentre ? "RGBY_Bg" : "Orvin_Tile",
                                 {w - 4, w - 4}, cell, 2);
        // A null result means the square is nobody's home, and it keeps the look it was created
        // with.
        if (const match::SeatColour* home = match::SeatColours::ByKey(variant::OrvinBoard::HomeOf(number))) {
            square->SetColor(Color::Hex(home->iVariantRgb));
            square->SetSpriteName(match::PatternMarks::Look(home->variantHomeSprite));
        }
        if (variant::OrvinBoard::IsStar(number)) AddSprite(picture, "Star_" + std::to_string(number), "Orvin_Star",
                                                           {w * 0.55f, w * 0.55f}, cell, 3);
    }
}

variant::Orv_MainMenuScript* BuildMainMenu(variant::OrvinManagerScript* manager) {
    auto* menu = manager->Add<variant::Orv_MainMenuScript>("Orv_MainMenu");
    menu->SetPanelDepth(MENU_DEPTH);
    menu->SetKeyNavigable(true);
    menu->orvinManagerScript = manager;
    AddLabel(menu, "lbl_Title", "Orvin Ludo", 104, {0, 760}, true)->SetColor(GOLD);
    AddLabel(menu, "lbl_Tagline", "Four tokens each. Race them to the centre.", 40, {0, 660})
        ->SetColor(Color{1, 1, 1, 0.85f});
    AddBoardPicture(menu, {0, 200}, 640);
    AddLabel(menu, "lbl_Throws", "Throws of 1, 2, 3, 4 and 8", 40, {0, -200})->SetColor(Color{1, 1, 1, 0.8f});
    menu->m_PlayButton = AddButton(menu, "m_PlayButton", "Btn_Green", {560, 160}, {0, -360}, "Play");
    engine::Button* sfx = AddButton(menu, "m_SFXButton", "SoundOnButton", {140, 140}, {-400, -600});
    menu->m_SFXButton = sfx;
    // This is the button's own background, not a second sprite, so a new picture set through it
    // changes the button itself. The music and patterns buttons are wired the same way.
    menu->m_SFXSprite = sfx->Background();
    engine::Button* music = AddButton(menu, "m_MusicButton", "MusicOnButton", {140, 140}, {-200, -600});
    menu->m_MusicButton = music;
    menu->m_MusicSprite = music->Background();
    engine::Button* patterns = AddButton(menu, "m_PatternsButton", "PatternsOffButton", {140, 140}, {0, -600});
    menu->m_PatternsButton = patterns;
    menu->m_PatternsSprite = patterns->Background();
    menu->m_ShareButton = AddButton(menu, "m_ShareButton", "ShareButton", {140, 140}, {200, -600});
    menu->m_RateUs = AddButton(menu, "m_RateUs", "RateButton", {140, 140}, {400, -600});
    return menu;
}

variant::Orv_ChoosePlayerScript* BuildChooser(variant::OrvinManagerScript* manager) {
    auto* chooser = manager->Add<variant::Orv_ChoosePlayerScript>("Orv_ChoosePlayer");
    chooser->SetPanelDepth(CHOOSER_DEPTH);
    chooser->SetKeyNavigable(true);
    chooser->orvinManagerScript = manager;
    auto* backdrop = AddSprite(chooser, "m_Backdrop", "Backdrop", {1080, 1920}, {0, 0}, 0);
    backdrop->SetColor(Color{0, 0, 0, 0.55f});
    // Covers the whole screen, so that taps beside the card do not reach the menu beneath.
    chooser->Add<engine::TapArea>("m_Blocker", Vec2{1080, 1920});
    auto* card = AddSprite(chooser, "m_Card", "Panel_Tall", {880, 1060}, {0, 0}, 1);
    card->SetColor(NAVY);
    AddLabel(chooser, "lbl_Title", "How many players?", 60, {0, 420}, true)->SetColor(GOLD);
    chooser->m_CloseButton = AddButton(chooser, "m_CloseButton", "CloseButton", {96, 96}, {370, 460});
    chooser->m_2PlayerButton = AddButton(chooser, "m_2PlayerButton", "Btn_Blue", {620, 140}, {0, 230}, "2 Players");
    chooser->m_3PlayerButton = AddButton(chooser, "m_3PlayerButton", "Btn_Blue", {620, 140}, {0, 60}, "3 Players");
    chooser->m_4PlayerButton = AddButton(chooser, "m_4PlayerButton", "Btn_Blue", {620, 140}, {0, -110}, "4 Players");
    // The player counts are 170 apart; this one stands 200 below the last, which sets the computer
    // match apart from them.
    chooser->m_VsComButton = AddButton(chooser, "m_VsComButton", "Btn_Orange", {620, 140}, {0, -310}, "Vs Computer");
    AddLabel(chooser, "lbl_VsHint", "You play yellow against a red computer", 34, {0, -420})
        ->SetColor(Color{1, 1, 1, 0.75f});
    chooser->SetActive(false);
    return chooser;
}

}  // namespace

void BuildOrvinScene(engine::Node& root) {
    ludo::RegisterStarsEffect();
    // Built off the scene and moved in whole, so that every script's creation hook sees the
    // widgets it was wired to.
    auto screen = std::make_unique<variant::OrvinManagerScript>();
    screen->SetName(variant::OrvinManagerScript::SCENE);
    // Taken before the unique_ptr is moved away below. The move passes on ownership but leaves the
    // object where it is, so this pointer stays good afterwards.
    variant::OrvinManagerScript* manager = screen.get();
    BuildMenuBackground(*manager);
    // Finds the node by name and uses the result at once, so the name must match the one
    // BuildMenuBackground gives it.
    manager->Child("Background")->SetPanelDepth(BACKGROUND_DEPTH);
    manager->orvinLudoInGameScript = BuildMatch(manager);
    manager->m_MaiMenuScreen = BuildMainMenu(manager);
    manager->orv_ChoosePlayerScript = BuildChooser(manager);
    manager->pauseScreenScript = ludo::BuildPausePanel(manager);
    variant::OrvinLudoInGameScript* game = manager->orvinLudoInGameScript;
    // Hands out the address of the match's live statistics, so the panel reads current counts and
    // not a copy from build time.
    manager->pauseScreenScript->m_DiceStatsScreen->_Stats = [game] { return &game->diceStats; };
    manager->pauseScreenScript->m_DiceStatsScreen->sHelpText = variant::OrvinRules::HELP_TEXT;
    manager->podiumScreen = ludo::BuildPodiumPanel(manager);
    manager->podiumScreen->isWatchOffered = true;
    manager->orvinLudoInGameScript->pauseScreenScript = manager->pauseScreenScript;
    manager->orvinLudoInGameScript->podiumScreen = manager->podiumScreen;
    manager->exitScreenScript = BuildExitScreen(*manager, EXIT_DEPTH);
    // Set before the screen joins the scene, so that the creation hooks already see it.
    manager->isStartMatchAtOnce = variant::TakeQuickStartMatch();
    root.AddChild(std::move(screen));
    if (match::MatchRecorder::IsPlaybackPending()) BuildReplay(root, manager);
}

// The name is the same constant that a variant quick start picks as the first scene, so the two
// cannot drift apart.
void RegisterOrvinScene() { engine::Scenes::Register(variant::OrvinManagerScript::SCENE, BuildOrvinScene); }

}  // namespace scenes
