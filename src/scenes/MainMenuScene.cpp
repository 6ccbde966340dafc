/*
 * Builds the main-menu scene in code: the menu with its profile header, the pass-and-play and
 * vs-computer setup screens, the on-screen keyboard, and the panels that open above them. Small
 * builders create labels, buttons and sprites with default depths; the screen builders use them to
 * lay out a screen and store the widget pointers in its script's fields. BuildMainMenuScene runs
 * the screen builders under a detached staging node, links the scripts to one another, hides the
 * two setup screens, fills the manager's lists of closing steps, and only then moves the finished
 * tree into the scene. Positions are in UI units on a 1080 by 1920 canvas with the origin at its
 * centre and y pointing up.
 */
#include "scenes/MainMenuScene.h"

#include <array>
#include <string>

#include "ads/GlimzoAdScript.h"
#include "classic/RulesScript.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Scenes.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"
#include "match/SeatColours.h"
#include "menus/AvatarNickNameScript.h"
#include "menus/AvatarScreenScript.h"
#include "menus/ExitScreenScript.h"
#include "menus/GameModeScript.h"
#include "menus/KeyBoardCreen.h"
#include "online/EnterRoomIdScript.h"
#include "online/PlayWithFriendScript.h"
#include "menus/LoadingScreenScript.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuManagerScript.h"
#include "menus/PlayerProfileScript.h"
#include "menus/PlayerProfileiConScript.h"
#include "menus/RateUsScript.h"
#include "menus/SeatRules.h"
#include "menus/SelectYourColorScreenScript.h"
#include "menus/MenuSounds.h"
#include "menus/UserSelectScript.h"
#include "storage/Constants.h"
#include "variant/OrvinManagerScript.h"
#include "match/PatternMarks.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kGold = Color::Hex(0xFFC107);
constexpr Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.8f};

// Panel depths of the main-menu scene, bottom up.
constexpr int MENU_DEPTH = 10;
constexpr int KEYBOARD_DEPTH = 40;
constexpr int RULES_DEPTH = 50;
// Listed after the rules but lower than them: 45 lies between the keyboard at 40 and the rules at
// 50, and the room-code screen takes 46. Keep that slot free when adding panels.
constexpr int FRIENDS_DEPTH = 45;  // the room-code screen sits one above
constexpr int PROFILE_PAGE_DEPTH = 55;
// Must stay above the profile page, which keeps a pointer to the picker: at 60 over 55 the picker
// covers the page rather than opening behind it.
constexpr int AVATAR_PICKER_DEPTH = 60;
constexpr int NICKNAME_DEPTH = 70;
constexpr int RATE_DEPTH = 80;
constexpr int EXIT_DEPTH = 90;
// The highest panel depth of the scene, so the loading screen covers whatever was open when it
// appears, the exit prompt at 90 included.
constexpr int LOADING_DEPTH = 95;

// Where the players' names must end (UI units, in their parents' space), and the smallest size
// a long name is set in before it is cut behind an ellipsis.
constexpr float MIN_NAME_FONT = 34.0f;
// The edit button is centred at x 105 and 80 wide, so its left edge is 105 - 40 = 65; stopping at
// 55 leaves a gap of 10. Move the button and this limit has to follow.
constexpr float HEADER_NAME_RIGHT = 55.0f;     // the header's edit button starts at 65
// The same sum for a seat row: the edit button at x 250 is 96 wide and begins at 250 - 48 = 202,
// which leaves 12 units after the longest name.
constexpr float SEAT_NAME_RIGHT = 190.0f;      // a pass-and-play row's edit button starts at 202
// The field is centred at x -60 and 620 wide, so it ends at -60 + 310 = 250, and the text stops 15
// units inside it.
constexpr float KEYBOARD_NAME_RIGHT = 235.0f;  // the keyboard's name field ends at 250
constexpr float PROFILE_NAME_WIDTH = 800.0f;   // the profile page is 900 wide

// [SECTION] Small builders

engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text, float fSize, Vec2 at,
                        Color color = Color::White(), bool isBold = false) {
    // A left-aligned label takes its x as the left edge of the text, which is why callers that set
    // that alignment work out a fit width as right limit minus x. Depth 3 puts text above the
    // default sprite depth of 1.
    auto* label = parent->Add<engine::Label>(name, text, fSize, color);
    label->SetPosition(at);
    label->SetBold(isBold);
    label->SetDepth(3);
    return label;
}

// Gives the button node depth 2, between plain sprites at 1 and labels at 3. An empty caption
// suits buttons whose picture says enough or whose text is added as a child label.
engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite, Vec2 size,
                          const std::string& caption, Vec2 at, float fFont = 48.0f) {
    auto* button = parent->Add<engine::Button>(name, sprite, size, caption, fFont);
    button->SetPosition(at);
    button->SetDepth(2);
    return button;
}

// The default depth of 1 is for pictures lying on a panel; backgrounds pass 0 so that they stay
// behind the rest of their panel, and icons on a button pass 2 or more.
engine::Sprite* AddSprite(engine::Node* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 at,
                          int iDepth = 1) {
    auto* s = parent->Add<engine::Sprite>(name, sprite, size);
    s->SetPosition(at);
    s->SetDepth(iDepth);
    return s;
}

// A dimmer over the screen below that also keeps its taps away.
void AddModalBackdrop(engine::Node* panel) {
    // The sprite only darkens; it is the tap area of the same full-canvas size that holds the taps
    // back, so the two sizes must stay equal. Callers add this pair before the panel's own
    // widgets.
    panel->Add<engine::Sprite>("Backdrop", "Backdrop", Vec2{1080, 1920});
    panel->Add<engine::TapArea>("Blocker", Vec2{1080, 1920});
}

engine::Node* AddTitle(engine::Node* parent, const std::string& text) {
    auto* title = AddLabel(parent, "Title", text, 64.0f, {0, 800}, Color::White(), true);
    return title;
}

// [SECTION] Main menu

struct ModeTile {
    // Also the node name of the button, spelled like the field of the menu script that receives
    // it. The struct holds bare pointers, so its strings must outlive the call; literals do.
    const char* name;
    const char* icon;
    const char* caption;
    Vec2 at;
};

// Passes an empty caption to AddButton because the tile needs its text low down, under the icon,
// where AddButton has no say. The maximum caption width of 430 leaves 20 units on either side of
// the 470-wide tile.
engine::Button* AddModeTile(engine::Node* parent, const ModeTile& tile) {
    auto* button = AddButton(parent, tile.name, "Panel_Small", {470, 390}, "", tile.at);
    AddSprite(button, "Icon", tile.icon, {200, 200}, {0, 60}, 2);
    auto* caption = AddLabel(button, "Caption", tile.caption, 48.0f, {0, -110}, Color::White(), true);
    caption->SetMaxWidth(430);
    return button;
}

// A button whose look its children draw (an avatar, the free-coins badge): its own face stays
// hidden, and Tab, the arrows and Return reach it like any other button.
engine::Button* AddDrawnButton(engine::Node* parent, const std::string& name, Vec2 size) {
    // Neither position nor depth is set here, so each caller sets both. Only the background is
    // switched off: the button node itself has to stay active to be tapped or reached with the
    // keys.
    auto* button = parent->Add<engine::Button>(name, "Tile", size);
    button->Background()->SetActive(false);
    return button;
}

// Fills the widget fields of the header and nothing else. Its links to the nickname screen, the
// avatar picker and the profile page are set in BuildMainMenuScene, once those screens exist.
menus::PlayerProfileiConScript* BuildProfileHeader(engine::Node* menu) {
    auto* header = menu->Add<menus::PlayerProfileiConScript>("PlayerProfileiCon");
    header->SetPosition(0, 810);
    header->Add<engine::Sprite>("Bg", "Panel_Bg", Vec2{1060, 220})->SetDepth(0);
    auto* iconButton = AddDrawnButton(header, "m_PlayerIconButton", Vec2{150, 150});
    iconButton->SetPosition(-420, 0);
    iconButton->SetDepth(2);
    header->m_PlayerIconButton = iconButton;
    header->spr_Avatar = AddSprite(iconButton, "spr_Avatar", "UserIcon_01", {140, 140}, {0, 0}, 2);
    // The name and its field end before the edit button, which stands clear of "+100 FREE".
    header->lbl_PlayerName = AddLabel(header, "lbl_PlayerName", "", 46.0f, {-320, 38}, Color::White(), true);
    header->lbl_PlayerName->SetAlign(engine::TextAlign::Left);
    // The label starts at -320, so the width is 55 - -320 = 375. A longer name shrinks from 46
    // down to 34 before it is cut.
    header->lbl_PlayerName->SetFitWidth(HEADER_NAME_RIGHT - -320.0f, MIN_NAME_FONT);
    // The input spans x -330 to 55: its width is 55 + 330 = 385 and its centre (55 - 330) / 2 =
    // -137.5. It starts 10 units left of the name label it overlays and ends at the same limit, so
    // both follow HEADER_NAME_RIGHT.
    auto* input = header->Add<engine::TextInput>("m_NameInput", Vec2{HEADER_NAME_RIGHT + 330.0f, 90}, 42.0f);
    input->SetPosition((HEADER_NAME_RIGHT - 330.0f) / 2, 38);
    input->SetDepth(3);
    AddSprite(input, "Field", "Input_Bg", input->Size(), {0, 0}, 3);
    // The field picture added above is at depth 3, like the input, so the typed text goes to 4 to
    // stay readable on top of it.
    input->TextLabel()->SetDepth(4);
    header->m_NameInput = input;
    header->m_EditNameButton = AddButton(header, "m_EditNameButton", "EditButton", {80, 80}, "", {105, 38});
    auto* coins = header->Add<engine::Node>("m_CoinDisplay");
    coins->SetPosition(-290, -42);
    coins->SetDepth(2);
    header->m_CoinEnd = coins;
    AddSprite(coins, "Coin", "Coin", {60, 60}, {0, 0}, 2);
    header->lbl_Coins = coins->Add<engine::CountingLabel>("lbl_Coins", "700", 48.0f, kGold);
    header->lbl_Coins->SetBold(true);
    header->lbl_Coins->SetAlign(engine::TextAlign::Left);
    header->lbl_Coins->SetPosition(46, 0);
    header->lbl_Coins->SetDepth(3);
    auto* freeCoins = AddDrawnButton(header, "m_FreeCoinButton", Vec2{260, 120});
    freeCoins->SetPosition(290, -10);
    freeCoins->SetDepth(2);
    header->m_FreeCoinButton = freeCoins;
    header->m_CoinStart = freeCoins;
    // The button's own face is hidden, so these four children are all that is drawn of it. The
    // script holds them by index (face, icon, amount, caption), so keep the order when changing
    // the badge.
    header->arrFreeCoinParts[0] = AddSprite(freeCoins, "Bg", "Btn_Gold", {260, 110}, {0, 0}, 1);
    header->arrFreeCoinParts[1] = AddSprite(freeCoins, "Icon", "FreeCoinsButton", {96, 96}, {-80, 2}, 2);
    header->arrFreeCoinParts[2] = AddLabel(freeCoins, "Amount", "+100", 44.0f, {40, 18}, Color::White(), true);
    header->arrFreeCoinParts[3] = AddLabel(freeCoins, "Caption", "FREE", 30.0f, {40, -26}, Color::White(), true);
    header->m_ShareButton = AddButton(header, "m_ShareButton", "ShareButton", {110, 110}, "", {460, -10});
    return header;
}

// The four tiles form a two-by-two block: centres 500 apart with tiles 470 wide, and 420 apart
// with tiles 390 high, so the gap is 30 both ways. The five round buttons below stand 200 apart.
// The menu is left active, unlike the other screens built here.
menus::MainMenuScript* BuildMainMenu(engine::Node& root) {
    auto* menu = root.Add<menus::MainMenuScript>("MainMenu");
    menu->SetPanelDepth(MENU_DEPTH);
    menu->SetKeyNavigable(true);
    AddSprite(menu, "Logo", "Logo", {740, 345}, {0, 500});
    menu->m_PlayWithCompButton = AddModeTile(menu, {"m_PlayWithCompButton", "Icon_Computer", "Play with Computer", {-250, 120}});
    menu->m_LocalMulButton = AddModeTile(menu, {"m_LocalMulButton", "Icon_PassPlay", "Pass and Play", {250, 120}});
    menu->m_OnLineButton = AddModeTile(menu, {"m_OnLineButton", "Icon_Online", "Online", {-250, -300}});
    menu->m_PlayWithFriendsButton = AddModeTile(menu, {"m_PlayWithFriendsButton", "Icon_Friends", "Play with Friends", {250, -300}});
    menu->m_SFXButton = AddButton(menu, "m_SFXButton", "SoundOnButton", {140, 140}, "", {-400, -620});
    menu->m_MusicButton = AddButton(menu, "m_MusicButton", "MusicOnButton", {140, 140}, "", {-200, -620});
    menu->m_PatternsButton = AddButton(menu, "m_PatternsButton", "PatternsOffButton", {140, 140}, "", {0, -620});
    menu->m_RateButton = AddButton(menu, "m_RateButton", "RateButton", {140, 140}, "", {200, -620});
    menu->m_RulesButton = AddButton(menu, "m_RulesButton", "RulesButton", {140, 140}, "", {400, -620});
    menu->m_PlayerProfileIcon = BuildProfileHeader(menu);
    return menu;
}

// [SECTION] Pass and play

menus::UserSelectScript* BuildSeat(engine::Node* screen, int iSeat, float y) {
    // Both the colour and the node name come from kSeatOrder, so the seat can later be found by
    // its colour key. The lookup result is dereferenced at once: each entry of kSeatOrder must be
    // a key that SeatColours knows, and iSeat must lie in 0 to 3.
    const match::SeatColour& colour = *match::SeatColours::ByKey(menus::kSeatOrder[static_cast<size_t>(iSeat)]);
    auto* seat = screen->Add<menus::UserSelectScript>(menus::kSeatOrder[static_cast<size_t>(iSeat)]);
    seat->SetPosition(0, y);
    // Avatar numbers start at one here: seats 0 to 3 get avatars 1 to 4, so that the four rows
    // begin with different ones.
    seat->avatarIndex = iSeat + 1;
    auto* row = AddSprite(seat, "Row_Bg", "Row_Bg", {940, 150}, {0, 0}, 0);
    // Multiplying by {2, 2, 2, 1} doubles red, green and blue but leaves the alpha at 0.35: a
    // channel of 0.25 becomes 0.5. This brightens the row while the panel behind still shows
    // through.
    row->SetColor(Color::Hex(colour.iBoardRgb).WithAlpha(0.35f) * Color{2.0f, 2.0f, 2.0f, 1.0f});
    AddSprite(seat, "Badge", match::PatternMarks::Look(colour.badgeSprite), {110, 110}, {-380, 0});
    seat->lbl_Name = AddLabel(seat, "lbl_Name", "", 48.0f, {-300, 0}, Color::White(), true);
    seat->lbl_Name->SetAlign(engine::TextAlign::Left);
    // The width is 190 - -300 = 490. The edit button that ends the name's space is not made here;
    // BuildPassAndPlay adds it to the seat afterwards.
    seat->lbl_Name->SetFitWidth(SEAT_NAME_RIGHT - -300.0f, MIN_NAME_FONT);
    auto* box = AddButton(seat, "CheckBox", "CheckBox_Off", {96, 96}, "", {380, 0});
    seat->CheckBox = box;
    // Same size and centre as the box, so showing it hides the empty box beneath; the button's own
    // sprite need not change.
    seat->m_CheckBoxOn = AddSprite(box, "m_CheckBoxOn", "CheckBox_On", {96, 96}, {0, 0}, 3);
    return seat;
}

// The screen is not hidden here. BuildMainMenuScene does that after wiring it, so any other caller
// would have to hide it as well.
menus::GameModeScript* BuildPassAndPlay(engine::Node& root) {
    auto* screen = root.Add<menus::GameModeScript>("GameModeScreen");
    screen->SetPanelDepth(MENU_DEPTH);
    screen->SetKeyNavigable(true);
    AddTitle(screen, "Pass and Play");
    screen->m_BackButton = AddButton(screen, "m_BackButton", "BackButton", {110, 110}, "", {-450, 800});
    AddLabel(screen, "PlayersLabel", "Players", 40.0f, {0, 680}, kSoftWhite);
    static constexpr std::array<const char*, 3> kCountNames{"m_P2_Button", "m_P3_Button", "m_P4_Button"};
    for (size_t i = 0; i < 3; ++i) {
        // Each count button hangs on a holder node that carries the position, while the button
        // stays at {0, 0} inside it. The holder can therefore be moved or hidden together with the
        // button and its mark.
        auto* holder = screen->Add<engine::Node>(std::string(kCountNames[i]) + "_Holder");
        holder->SetPosition(-300.0f + 300.0f * static_cast<float>(i), 570);
        // The index is two less than the number of players: i = 0 is captioned 2 and i = 2 is
        // captioned 4. The three arrays of buttons, holders and marks share this index.
        auto* button = AddButton(holder, kCountNames[i], "Btn_Blue", {260, 120}, std::to_string(i + 2), {0, 0}, 56.0f);
        screen->arrCountButtons[i] = button;
        screen->arrCountButtonHolders[i] = holder;
        screen->arrCountButtonMarks[i] = AddSprite(button, "Selected", "Btn_Gold", {260, 120}, {0, 0}, 0);
    }
    screen->PlayerBgButton1 = AddButton(screen, "PlayerBgButton1", "Btn_Red", {440, 120}, "Red & Yellow", {-235, 420}, 44.0f);
    screen->PlayerBgButton2 = AddButton(screen, "PlayerBgButton2", "Btn_Green", {440, 120}, "Green & Blue", {235, 420}, 44.0f);
    for (int i = 0; i < 4; ++i) {
        // Seat rows land at y 250, 75, -100 and -275. A row is 150 high, so the step of 175 leaves
        // 25 between neighbours.
        menus::UserSelectScript* seat = BuildSeat(screen, i, 250.0f - 175.0f * static_cast<float>(i));
        screen->arrUserSelect[static_cast<size_t>(i)] = seat;
        // The edit button is a child of the seat, so it moves and hides with its row, yet the
        // screen keeps the pointer. Its index matches arrUserSelect, which tells whose name is
        // being edited.
        screen->arrEditButtons[static_cast<size_t>(i)] = AddButton(seat, "EditButton", "EditButton", {96, 96}, "", {250, 0});
    }
    screen->m_PlayButton = AddButton(screen, "m_PlayButton", "Btn_Green", {520, 140}, "Play Ludo", {0, -520}, 52.0f);
    screen->m_SnakesLaddersButton =
        AddButton(screen, "m_SnakesLaddersButton", "Btn_Orange", {520, 140}, "Snakes & Ladders", {0, -690}, 42.0f);
    return screen;
}

menus::KeyBoardCreen* BuildKeyboard(engine::Node& root) {
    auto* keyboard = root.Add<menus::KeyBoardCreen>("KeyBoardCreen");
    keyboard->SetPanelDepth(KEYBOARD_DEPTH);
    // vRest keeps the resting place as well as setting it, so code that moves the panel can bring
    // it back. At y -420 and 760 high, the panel spans -800 to -40 and leaves the upper half of
    // the canvas in view.
    keyboard->vRest = {0, -420};
    keyboard->SetPosition(keyboard->vRest);
    // Blocks taps only across the keyboard's own band, with no dimmer. The full-canvas backdrop of
    // the modal panels would also cover the screen whose name is being typed.
    keyboard->Add<engine::TapArea>("Blocker", Vec2{1080, 760});
    AddSprite(keyboard, "Bg", "Panel_Bg", {1070, 760}, {0, 0}, 0);
    keyboard->spr_Badge = AddSprite(keyboard, "spr_Badge", match::PatternMarks::Look("RedHud"), {110, 110}, {-440, 290}, 2);
    auto* field = AddSprite(keyboard, "Field", "Input_Bg", {620, 100}, {-60, 290}, 1);
    field->SetColor(Color::Hex(0xFFFFFF));
    keyboard->lbl_Name = AddLabel(keyboard, "lbl_Name", "", 48.0f, {-350, 290}, Color::Hex(0x1B2340), true);
    keyboard->lbl_Name->SetAlign(engine::TextAlign::Left);
    // Typed into: a long name keeps its end, where the next letter goes, in view.
    keyboard->lbl_Name->SetFitWidth(KEYBOARD_NAME_RIGHT - -350.0f, MIN_NAME_FONT, engine::Label::Elide::Start);
    // There are two clear keys and two done keys, kept in lists so that the script can treat each
    // pair alike. The order of insertion matters: the colouring step below takes arrDoneKeys[1] to
    // be the wide captioned key.
    keyboard->arrClearKeys.push_back(AddButton(keyboard, "ClearKey1", "Key_Clear", {140, 112}, "", {320, 290}));
    keyboard->arrDoneKeys.push_back(AddButton(keyboard, "DoneKey1", "OkButton", {112, 112}, "", {455, 290}));
    static constexpr std::array<const char*, 3> kRows{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Pointers to the script's three row fields, so that the loop can fill them by index.
    std::array<engine::Node**, 3> rows{&keyboard->m_Row1, &keyboard->m_Row2, &keyboard->m_Row3};
    for (size_t r = 0; r < 3; ++r) {
        auto* row = keyboard->Add<engine::Node>("Row" + std::to_string(r + 1));
        *rows[r] = row;
        const std::string letters = kRows[r];
        // Keys stand 100 apart, so a row starts 50 units left of centre for each letter after the
        // first: ten letters start at -450, nine at -400. The last row would start at -300 and is
        // moved 80 further left to -380; its M then ends at 220 + 46 = 266, clear of the second
        // clear key, which begins at 300.
        const float fStart = -50.0f * static_cast<float>(letters.size() - 1) - (r == 2 ? 80.0f : 0.0f);
        row->SetPosition(0, 150.0f - 125.0f * static_cast<float>(r));
        for (size_t k = 0; k < letters.size(); ++k) {
            // KeyName gets a number starting at one that restarts in each row, so a name is unique
            // only within its row. The letter is carried by the caption, a string of one
            // character.
            AddButton(row, menus::KeyBoardCreen::KeyName(static_cast<int>(k) + 1), "Key_Bg", {92, 112},
                      std::string(1, letters[k]), {fStart + 100.0f * static_cast<float>(k), 0});
        }
    }
    // Its y of -100 is that of the third row, 150 - 2 * 125. Change the row spacing and this key
    // has to be moved by hand.
    keyboard->arrClearKeys.push_back(AddButton(keyboard, "ClearKey2", "Key_Clear", {140, 112}, "", {370, -100}));
    keyboard->m_CloseKey = AddButton(keyboard, "CloseKey", "Key_Wide", {260, 112}, "Close", {-360, -240}, 44.0f);
    keyboard->m_SpaceKey = AddButton(keyboard, "SpaceKey", "Key_Wide", {300, 112}, "Space", {0, -240}, 44.0f);
    keyboard->arrDoneKeys.push_back(AddButton(keyboard, "DoneKey2", "Key_Wide", {260, 112}, "Done", {360, -240}, 44.0f));
    for (engine::Node* key : {static_cast<engine::Node*>(keyboard->m_CloseKey), static_cast<engine::Node*>(keyboard->m_SpaceKey),
                              static_cast<engine::Node*>(keyboard->arrDoneKeys[1])}) {
        // Dark text for the light keys. The list holds plain nodes so that one loop serves all
        // three; the cast back is valid because each was made by AddButton. Keys without a caption
        // are skipped.
        if (auto* caption = static_cast<engine::Button*>(key)->Caption()) caption->SetColor(Color::Hex(0x1B2340));
    }
    for (engine::Node* row : {keyboard->m_Row1, keyboard->m_Row2, keyboard->m_Row3}) {
        // Casts every child of a row to a button, so a row may contain nothing but buttons. Put
        // any other widget on the keyboard node itself, as the clear keys are.
        for (const auto& key : row->Children()) {
            if (auto* caption = static_cast<engine::Button*>(key.get())->Caption()) caption->SetColor(Color::Hex(0x1B2340));
        }
    }
    keyboard->SetActive(false);
    return keyboard;
}

// [SECTION] Vs computer

menus::SelectYourColorScreenScript* BuildVsComputer(engine::Node& root) {
    auto* screen = root.Add<menus::SelectYourColorScreenScript>("SelectYourColorScreen");
    screen->SetPanelDepth(MENU_DEPTH);
    screen->SetKeyNavigable(true);
    AddTitle(screen, "Play with Computer");
    screen->m_CloseButton = AddButton(screen, "m_CloseButton", "CloseButton", {110, 110}, "", {450, 800});
    AddLabel(screen, "ColourLabel", "Choose your colour", 44.0f, {0, 640}, kSoftWhite, true);
    // Must list the colours in the same order as kSeatOrder: the node name comes from this array,
    // the badge and caption from kSeatOrder at the same index. Reordering one alone would give a
    // button the name of another colour.
    static constexpr std::array<const char*, 4> kNames{"m_RedButton", "m_YellowButton", "m_GreenButton", "m_BlueButton"};
    for (size_t i = 0; i < 4; ++i) {
        const match::SeatColour& colour = *match::SeatColours::ByKey(menus::kSeatOrder[i]);
        // Centres fall at -375, -125, 125 and 375; with tiles 210 wide, the gaps are 40.
        const float x = -375.0f + 250.0f * static_cast<float>(i);
        auto* button = screen->Add<engine::Button>(kNames[i], "Tile", Vec2{210, 250});
        button->SetPosition(x, 430);
        button->Background()->SetColor(Color::Hex(0x2C3A6B));
        AddSprite(button, "Hud", match::PatternMarks::Look(colour.badgeSprite), {150, 150}, {0, 25}, 2);
        AddLabel(button, "Caption", std::string(colour.displayName), 40.0f, {0, -85}, Color::White(), true);
        // The mark is 40 larger than the tile each way, so a rim of 20 shows round it. Its width
        // of 250 equals the distance between tiles: any wider and it would run into the
        // neighbouring mark.
        auto* mark = AddSprite(button, "Mark", "HighLighter", {250, 290}, {0, 0}, 1);
        mark->SetColor(kGold);
        screen->arrColorButtons[i] = button;
        screen->arrColorMarks[i] = mark;
    }
    AddLabel(screen, "BotsLabel", "Computer players", 44.0f, {0, 190}, kSoftWhite, true);
    for (size_t i = 0; i < 3; ++i) {
        // Index i stands for i + 1 computer players, in the node name and in the caption alike.
        auto* button = AddButton(screen, "m_Bot" + std::to_string(i + 1) + "Button", "Btn_Blue", {260, 120},
                                 std::to_string(i + 1), {-300.0f + 300.0f * static_cast<float>(i), 60}, 56.0f);
        screen->arrBotButtons[i] = button;
        screen->arrBotMarks[i] = AddSprite(button, "Mark", "Btn_Gold", {260, 120}, {0, 0}, 0);
    }
    AddLabel(screen, "Hint", "The computer takes the other colours.", 38.0f, {0, -100}, kSoftWhite);
    screen->m_PlayButton = AddButton(screen, "m_PlayButton", "Btn_Green", {520, 140}, "Play Ludo", {0, -330}, 52.0f);
    screen->m_SnakesLaddersButton =
        AddButton(screen, "m_SnakesLaddersButton", "Btn_Orange", {520, 140}, "Snakes & Ladders", {0, -500}, 42.0f);
    return screen;
}

// [SECTION] Profile screens

menus::AvatarNickNameScript* BuildNickNameScreen(engine::Node& root) {
    auto* screen = root.Add<menus::AvatarNickNameScript>("AvatarNickNameScreen");
    screen->SetPanelDepth(NICKNAME_DEPTH);
    screen->SetKeyNavigable(true);
    AddModalBackdrop(screen);
    AddSprite(screen, "Bg", "Panel_Tall", {1000, 1500}, {0, 40}, 0);
    AddLabel(screen, "Title", "Welcome!", 64.0f, {0, 700}, kGold, true);
    AddLabel(screen, "Line", "Pick a nickname and an avatar", 42.0f, {0, 610});
    AddSprite(screen, "Field", "Input_Bg", {760, 116}, {0, 480}, 1);
    // The input is 40 narrower than the field picture behind it, so typed text keeps 20 units from
    // either end. The picture and the input are separate children and must be moved together.
    auto* input = screen->Add<engine::TextInput>("m_NameInput", Vec2{720, 110}, 48.0f);
    input->SetPosition(0, 480);
    input->SetDepth(2);
    if (input->TextLabel() != nullptr) input->TextLabel()->SetColor(Color::Hex(0x1B2340));
    screen->m_NameInput = input;
    auto* table = screen->Add<engine::Grid>("m_Table");
    table->fCellWidth = 180;
    table->fCellHeight = 180;
    table->iMaxPerLine = 4;
    table->pivot = engine::Grid::Pivot::TopLeft;
    // With four cells of 180, the first and last cell centres are 540 apart; -270 is half of that,
    // which centres a full line. Change the cell width or the number per line and this x must
    // change too. The grid is left empty here.
    table->SetPosition(-270, 320);
    screen->m_Table = table;
    screen->m_ConfirmButton = AddButton(screen, "m_ConfirmButton", "Btn_Green", {460, 140}, "Let's play", {0, -600}, 52.0f);
    screen->SetActive(false);
    return screen;
}

menus::AvatarScreenScript* BuildAvatarPicker(engine::Node& root) {
    auto* screen = root.Add<menus::AvatarScreenScript>("AvatarScreen");
    screen->SetPanelDepth(AVATAR_PICKER_DEPTH);
    screen->SetKeyNavigable(true);
    AddModalBackdrop(screen);
    auto* card = screen->Add<engine::Node>("Card");
    // The card holds the picker's widgets but not the backdrop, so the card can be moved or scaled
    // while the dimmer and blocker keep covering the whole canvas.
    screen->m_Card = card;
    AddSprite(card, "Bg", "Panel_Bg", {960, 1080}, {0, 0}, 0);
    AddLabel(card, "Title", "Choose your avatar", 56.0f, {0, 440}, kGold, true);
    screen->m_CloseButton = AddButton(card, "m_CloseButton", "CloseButton", {100, 100}, "", {410, 450});
    auto* grid = card->Add<engine::Grid>("m_Grid");
    grid->iMaxPerLine = 4;
    grid->SetPosition(-259.5f, 290);
    screen->m_Grid = grid;
    screen->SetActive(false);
    return screen;
}

menus::PlayerProfileScript* BuildProfilePage(engine::Node& root) {
    auto* page = root.Add<menus::PlayerProfileScript>("PlayerProfilePage");
    page->SetPanelDepth(PROFILE_PAGE_DEPTH);
    page->SetKeyNavigable(true);
    AddModalBackdrop(page);
    AddSprite(page, "Bg", "Panel_Bg", {900, 900}, {0, 0}, 0);
    AddLabel(page, "Title", "Profile", 60.0f, {0, 360}, kGold, true);
    page->m_CloseButton = AddButton(page, "m_CloseButton", "CloseButton", {100, 100}, "", {380, 370});
    auto* avatar = AddDrawnButton(page, "m_AvatarButton", Vec2{300, 300});
    avatar->SetPosition(0, 120);
    avatar->SetDepth(2);
    page->m_AvatarButton = avatar;
    page->spr_Avatar = AddSprite(avatar, "spr_Avatar", "UserIcon_01", {280, 280}, {0, 0}, 2);
    page->lbl_PlayerName = AddLabel(page, "lbl_PlayerName", "", 52.0f, {0, -110}, Color::White(), true);
    page->lbl_PlayerName->SetFitWidth(PROFILE_NAME_WIDTH, MIN_NAME_FONT);
    // Hidden from the start, and no pointer to it is stored, so it can be reached only by its node
    // name "Field". It lies at the same spot as the name label and the input, forming the frame
    // for editing the name in place.
    AddSprite(page, "Field", "Input_Bg", {640, 110}, {0, -110}, 1)->SetActive(false);
    auto* input = page->Add<engine::TextInput>("m_NameInput", Vec2{620, 100}, 48.0f);
    input->SetPosition(0, -110);
    input->SetDepth(3);
    page->m_NameInput = input;
    page->m_EditButton = AddButton(page, "m_EditButton", "Btn_Blue", {320, 120}, "Edit", {0, -300});
    page->SetActive(false);
    return page;
}

// [SECTION] Rules

classic::RulesScript* BuildRules(engine::Node& root, engine::Node* menu) {
    // Takes the menu as a plain node and stores it in the rules script, so the main menu must be
    // built first.
    auto* rules = root.Add<classic::RulesScript>("RulesScreen");
    rules->SetPanelDepth(RULES_DEPTH);
    rules->SetKeyNavigable(true);
    rules->mainMenuScript = menu;
    AddModalBackdrop(rules);
    AddSprite(rules, "Bg", "Panel_Tall", {980, 1560}, {0, 40}, 0);
    AddLabel(rules, "Title", "Rules", 64.0f, {0, 740}, kGold, true);
    rules->m_CloseButton = AddButton(rules, "m_CloseButton", "CloseButton", {100, 100}, "", {420, 750});
    auto* scroll = rules->Add<engine::ScrollView>("m_RulesScroll", Vec2{860, 1340});
    scroll->SetPosition(0, 0);
    scroll->SetDepth(1);
    rules->m_RulesScroll = scroll;
    auto* text = scroll->Content()->Add<engine::Label>("lbl_Rules", classic::RulesScript::RulesText(), 38.0f);
    text->SetMaxWidth(820);
    text->SetAlign(engine::TextAlign::Left);
    text->SetPosition(-410, 0);
    rules->lbl_Rules = text;
    // Measured only after the maximum width is set, because the wrapping at 820 decides how many
    // lines there are and so the height.
    const Vec2 size = text->TextSize();
    // The label is centred vertically on its position, so moving it down by half its height puts
    // its top at the top of the content: a text 2000 high sits at -1000 and spans 0 to -2000. The
    // content then gets 2040, which leaves 40 free below the last line.
    text->SetPosition(-410, -size.y / 2);
    scroll->SetContentSize({860, size.y + 40});
    rules->SetActive(false);
    return rules;
}

// [SECTION] Friends

online::EnterRoomIdScript* BuildRoomCodeScreen(engine::Node& root) {
    auto* screen = root.Add<online::EnterRoomIdScript>("EnterRoomIdScreen");
    // One above the friends screen, so it covers that screen while both are open and uncovers it
    // again on closing.
    screen->SetPanelDepth(FRIENDS_DEPTH + 1);
    screen->SetKeyNavigable(true);
    AddModalBackdrop(screen);
    AddSprite(screen, "Bg", "Panel_Bg", {900, 760}, {0, 0}, 0);
    AddLabel(screen, "Title", "Join Room", 60.0f, {0, 290}, kGold, true);
    AddLabel(screen, "Hint", "Type the code your friend shared", 38.0f, {0, 180}, kSoftWhite);
    screen->m_CloseButton = AddButton(screen, "m_CloseButton", "CloseButton", {100, 100}, "", {380, 310});
    AddSprite(screen, "Field", "Input_Bg", {640, 120}, {0, 30}, 1);
    auto* input = screen->Add<engine::TextInput>("m_InputField", Vec2{620, 110}, 52.0f);
    input->SetPosition(0, 30);
    input->SetDepth(3);
    screen->m_InputField = input;
    // Starts empty and takes no fixed space: it lies between the input field and the play button,
    // where a message can appear without moving either.
    screen->lbl_Alert = AddLabel(screen, "lbl_Alert", "", 34.0f, {0, -70}, kSoftWhite);
    screen->m_PlayButton = AddButton(screen, "m_PlayButton", "Btn_Green", {360, 130}, "Play", {0, -230});
    screen->SetActive(false);
    return screen;
}

online::PlayWithFriendScript* BuildFriendsScreen(engine::Node& root, online::EnterRoomIdScript* roomCode) {
    auto* screen = root.Add<online::PlayWithFriendScript>("PlayWithFriendScreen");
    screen->SetPanelDepth(FRIENDS_DEPTH);
    screen->SetKeyNavigable(true);
    AddModalBackdrop(screen);
    AddSprite(screen, "Bg", "Panel_Bg", {900, 820}, {0, 0}, 0);
    AddSprite(screen, "Icon", "Icon_Friends", {170, 170}, {0, 250}, 1);
    AddLabel(screen, "Title", "Play with Friends", 60.0f, {0, 120}, kGold, true);
    screen->m_CloseButton = AddButton(screen, "m_CloseButton", "CloseButton", {100, 100}, "", {380, 340});
    screen->m_CreateRoomButton = AddButton(screen, "m_CreateRoomButton", "Btn_Green", {560, 140}, "Create Room", {0, -40});
    screen->m_JoinRoomButton = AddButton(screen, "m_JoinRoomButton", "Btn_Blue", {560, 140}, "Join Room", {0, -220});
    // The friends screen needs this pointer to open the code entry, which is why
    // BuildRoomCodeScreen has to run before this builder.
    screen->enterRoomIdScript = roomCode;
    screen->SetActive(false);
    return screen;
}

// [SECTION] Cross-promotion

void BuildCrossPromotion(engine::Node* card) {
    auto* promo = card->Add<ads::GlimzoAdScript>("GlimzoAd");
    // Relative to the exit card, whose 500-high background ends at -250. This box is 260 high, so
    // its top is at -290, 40 below the card.
    promo->SetPosition(0, -420);
    AddSprite(promo, "Bg", "Panel_Small", {720, 260}, {0, 0}, 0);
    AddSprite(promo, "Icon", "Crown", {120, 96}, {-270, 20}, 1);
    AddLabel(promo, "Kicker", "More from our studio", 36.0f, {40, 70}, kSoftWhite);
    AddLabel(promo, "Title", "Glimzo", 52.0f, {40, 15}, kGold, true);
    promo->m_InstallNowButton = AddButton(promo, "m_InstallNowButton", "Btn_Green", {300, 90}, "Install now", {40, -70}, 40.0f);
    promo->m_CloseButton = AddButton(promo, "m_CloseButton", "CloseButton", {70, 70}, "", {320, 90});
}

// The way from the main menu to the Orvin screen, on the exit prompt under the other game's
// promotion: the main menu's own layout stays as it is.
void BuildVariantPromotion(engine::Node* card) {
    auto* promo = card->Add<engine::Node>("OrvinPromo");
    // Continues the stack under the other promotion, which ends at -420 - 130 = -550: this box is
    // 240 high and its top is at -590, again 40 lower. Changing the height of either box means
    // recalculating this.
    promo->SetPosition(0, -710);
    AddSprite(promo, "Bg", "Panel_Small", {720, 240}, {0, 0}, 0);
    AddSprite(promo, "Icon", "Icon_Orvin", {150, 150}, {-260, 0}, 1);
    AddLabel(promo, "Kicker", "Also in Ludo Parvel", 36.0f, {40, 70}, kSoftWhite);
    AddLabel(promo, "Title", "Orvin Ludo", 52.0f, {40, 15}, kGold, true);
    engine::Button* play = AddButton(promo, "m_PlayOrvinButton", "Btn_Blue", {300, 90}, "Play now", {40, -70}, 40.0f);
    // Captures nothing, so the handler does not depend on any node of this scene, which the scene
    // change it asks for may remove.
    play->SetOnTap([] {
        menus::MenuSounds::PlayButtonTap();
        storage::Constants::LoadScene(0, variant::OrvinManagerScript::SCENE);
    });
}

}  // namespace

// [SECTION] Shared panels

void MoveIntoScene(std::unique_ptr<engine::Node> staging, engine::Node& sceneRoot) {
    while (staging->ChildCount() > 0) sceneRoot.AddChild(staging->ChildAt(0)->Detach());
}

void BuildMenuBackground(engine::Node& parent) {
    auto* background = parent.Add<engine::Sprite>("Background", "SL_Bg_1", Vec2{1080, 1920});
    background->SetPanelDepth(0);
    auto* shade = background->Add<engine::Sprite>("Shade", "Backdrop", Vec2{1080, 1920});
    shade->SetAlpha(0.55f);
    shade->SetDepth(1);
}

// Takes its parent and depth from the caller, so other scenes can use the same prompt. The Orvin
// box is not part of it: BuildMainMenuScene adds that through m_Card, and a scene that does not
// want it simply leaves it out.
menus::ExitScreenScript* BuildExitScreen(engine::Node& parent, int iPanelDepth) {
    auto* exit = parent.Add<menus::ExitScreenScript>("ExitScreen");
    exit->SetPanelDepth(iPanelDepth);
    exit->SetKeyNavigable(true);
    AddModalBackdrop(exit);
    auto* card = exit->Add<engine::Node>("Card");
    card->SetPosition(0, 140);
    card->SetDepth(1);
    exit->m_Card = card;
    AddSprite(card, "Bg", "Panel_Small", {760, 500}, {0, 0}, 0);
    AddLabel(card, "Title", "Leaving so soon?", 56.0f, {0, 150}, kGold, true);
    AddLabel(card, "Line", "Do you really want to quit?", 42.0f, {0, 50});
    exit->m_YesButton = AddButton(card, "m_YesButton", "Btn_Red", {300, 124}, "Yes", {-170, -120});
    exit->m_NoButton = AddButton(card, "m_NoButton", "Btn_Green", {300, 124}, "No", {170, -120});
    BuildCrossPromotion(card);
    exit->SetActive(false);
    return exit;
}

menus::LoadingScreenScript* BuildLoadingScreen(engine::Node& parent, int iPanelDepth) {
    auto* loading = parent.Add<menus::LoadingScreenScript>("LoadingScreen");
    loading->SetPanelDepth(iPanelDepth);
    AddModalBackdrop(loading);
    // A second dimmer over the one from the backdrop, which makes the loading screen darker than
    // the other panels.
    loading->Add<engine::Sprite>("Shade", "Backdrop", Vec2{1080, 1920});
    loading->spr_Spinner = AddSprite(loading, "Spinner", "LoadingSpinner", {160, 160}, {0, 60}, 1);
    loading->lbl_Loading = AddLabel(loading, "lbl_Loading", "loading...", 56.0f, {-110, -110}, Color::White(), true);
    // Left alignment keeps the start of the word in place when the text changes length; centred,
    // it would shift with each change.
    loading->lbl_Loading->SetAlign(engine::TextAlign::Left);
    loading->SetActive(false);
    return loading;
}

menus::RateUsScript* BuildRateUsPrompt(engine::Node& parent, int iPanelDepth) {
    auto* rate = parent.Add<menus::RateUsScript>("RateUs");
    rate->SetPanelDepth(iPanelDepth);
    rate->SetKeyNavigable(true);
    // Only this container is hidden, and the script's own node stays active, unlike the other
    // panels here. For that reason the backdrop and its blocker go into the container: on the
    // outer node they would dim the menu and hold its taps back while the prompt is closed.
    auto* container = rate->Add<engine::Node>("m_Container");
    rate->m_Container = container;
    AddModalBackdrop(container);
    AddSprite(container, "Bg", "Panel_Small", {800, 560}, {0, 0}, 0);
    AddLabel(container, "Title", "Enjoying Ludo Parvel?", 54.0f, {0, 190}, kGold, true);
    // Stars at x -220 to 220 in steps of 110. They are plain sprites with no tap handling; the
    // rate button below is what responds.
    for (int i = 0; i < 5; ++i) AddSprite(container, "Star" + std::to_string(i), "Star", {90, 90}, {-220.0f + 110.0f * static_cast<float>(i), 70});
    AddLabel(container, "Line", "A five-star rating helps us a lot!", 40.0f, {0, -40});
    rate->m_RateButton = AddButton(container, "m_RateButton", "Btn_Gold", {400, 130}, "Rate now", {0, -180});
    rate->m_CloseButton = AddButton(container, "m_CloseButton", "CloseButton", {90, 90}, "", {350, 240});
    container->SetActive(false);
    return rate;
}

// [SECTION] The scene

void BuildMainMenuScene(engine::Node& sceneRoot) {
    // Screens are built and wired off the scene, then moved in together: a script's start-up
    // hooks run as it enters the scene, and by then every reference it needs is set.
    auto staging = std::make_unique<engine::Node>("Staging");
    // Builders take a parent node and do not know that it is temporary. The pointers they return
    // stay valid after the move, since nodes are detached and attached again, not copied.
    engine::Node& root = *staging;
    BuildMenuBackground(root);
    auto* manager = root.Add<menus::MenuManagerScript>("MenuManager");
    menus::MainMenuScript* menu = BuildMainMenu(root);
    menus::GameModeScript* passAndPlay = BuildPassAndPlay(root);
    menus::KeyBoardCreen* keyboard = BuildKeyboard(root);
    menus::SelectYourColorScreenScript* vsComputer = BuildVsComputer(root);
    classic::RulesScript* rules = BuildRules(root, menu);
    menus::PlayerProfileScript* profilePage = BuildProfilePage(root);
    menus::AvatarScreenScript* picker = BuildAvatarPicker(root);
    menus::AvatarNickNameScript* nickname = BuildNickNameScreen(root);
    menus::RateUsScript* rate = BuildRateUsPrompt(root, RATE_DEPTH);
    menus::ExitScreenScript* exit = BuildExitScreen(root, EXIT_DEPTH);
    // Needs the card that BuildExitScreen has just stored, so it cannot run any earlier.
    BuildVariantPromotion(exit->m_Card);
    menus::LoadingScreenScript* loading = BuildLoadingScreen(root, LOADING_DEPTH);
    online::EnterRoomIdScript* roomCode = BuildRoomCodeScreen(root);
    online::PlayWithFriendScript* friends = BuildFriendsScreen(root, roomCode);
    menu->m_FriendsScreen = friends;

    menu->m_LoadingScreen = loading;
    menu->m_SelectYourColorScreen = vsComputer;
    menu->m_GameModeScreen = passAndPlay;
    menu->m_RulesScreen = rules;
    // The handler keeps a raw pointer to the rules screen. Both are moved under the same scene
    // root, so they belong to one scene and the pointer must not be used beyond it.
    menu->_ShowRulesScreen = [rules] { rules->ShowRulesScreen(); };
    passAndPlay->m_KeyBoard = keyboard;
    passAndPlay->m_LoadingScreen = loading;
    passAndPlay->m_MainMenu = menu;
    // The two setup screens are hidden here, while the tree is still detached, so they enter the
    // scene inactive and the main menu is the one left showing.
    passAndPlay->SetActive(false);
    vsComputer->m_LoadingScreen = loading;
    vsComputer->m_MainMenu = menu;
    vsComputer->SetActive(false);

    menus::PlayerProfileiConScript* header = menu->m_PlayerProfileIcon;
    header->m_NickNameScreen = nickname;
    header->m_AvatarScreen = picker;
    header->m_ProfilePage = profilePage;
    // The header and the profile page share one picker, and the page also points back to the
    // header, so a change of name or avatar on one can reach the other.
    profilePage->m_AvatarScreen = picker;
    profilePage->m_Header = header;

    manager->m_LoadingScreen = loading;
    manager->m_MainMenu = menu;
    manager->m_GameModeScreen = passAndPlay;
    manager->m_SelectYourColorScreen = vsComputer;
    manager->m_ExitScreen = exit;
    manager->m_KeyBoard = keyboard;
    // Each step pairs a node with the action that closes it. The rate prompt is listed by its
    // container, because that is the node being hidden and shown; its script node is always
    // active. The picker comes before the profile page, which it covers when both are open.
    manager->listOverlaySteps = {
        // The first-launch nickname screen is left only with a valid name: the key stays with it.
        {nickname, [] {}},
        {rate->m_Container, [rate] { rate->CloseButtonOnTap(); }},
        {picker, [picker] { picker->CloseButtonOnTap(nullptr); }},
        {profilePage, [profilePage] { profilePage->CloseButtonOnTap(); }},
    };
    // Room code comes before friends for the same reason: it lies on top, at 46 over 45, and
    // should close first, leaving the friends screen open.
    manager->listOuterSteps = {{rules, [rules] { rules->CloseButtonOnTap(nullptr); }},
                               {roomCode, [roomCode] { roomCode->CloseButtonOnTap(nullptr); }},
                               {friends, [friends] { friends->CloseButtonOnTap(nullptr); }}};

    // Has to come last. Ownership of the staging node passes to the call and the emptied node is
    // destroyed with it, so root must not be used afterwards; any link set later would miss the
    // start-up hooks. Children are taken from the front, which keeps the order in which they were
    // built.
    MoveIntoScene(std::move(staging), sceneRoot);
}

// Registers the builder function, not a finished tree: each call of it makes a new staging node
// and new screens, so no widget state carries over from an earlier visit.
void RegisterMainMenuScene() { engine::Scenes::Register(MAIN_MENU_SCENE, BuildMainMenuScene); }

}  // namespace scenes
