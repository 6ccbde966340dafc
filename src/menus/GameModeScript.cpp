/*
 * Turns the choices made on the set-up screen into the player lists in Settings and then loads a
 * match scene. ChoosePlayerCount sets iMin, the number of seats required, and the seat choices
 * that follow depend on it. Check boxes and pair buttons both go through CheckBoxTap, which leaves
 * the decision to SeatRules and applies the result. Names live in the seat labels while the screen
 * is in use: the keyboard writes to them, and StartMatch reads them back. One seat index, 0 to 3,
 * links the seat panels, the edit buttons, kSeatOrder and the stored names.
 */
#include "menus/GameModeScript.h"

#include "match/SeatColours.h"
#include "menus/KeyBoardCreen.h"
#include "menus/MenuSounds.h"
#include "menus/SeatRules.h"
#include "menus/UserSelectScript.h"
#include "storage/Constants.h"
#include "storage/Settings.h"
#include "match/PatternMarks.h"

namespace menus {

namespace {

// Goes from seat index to colour key, then to that colour's badge sprite, and lets
// PatternMarks::Look settle the final sprite name. iSeat must be 0 to 3, and each key in
// kSeatOrder must be known to SeatColours, because the result is dereferenced directly.
std::string BadgeOfSeat(int iSeat) {
    return match::PatternMarks::Look(match::SeatColours::ByKey(kSeatOrder[static_cast<size_t>(iSeat)])->badgeSprite);
}

}  // namespace

void GameModeScript::OnCreated() {
    if (arrCountButtons[0] != nullptr) arrCountButtons[0]->SetOnTap([this] { EasyButtonOnTap(); });
    if (arrCountButtons[1] != nullptr) arrCountButtons[1]->SetOnTap([this] { MediumButtonOnTap(true); });
    if (arrCountButtons[2] != nullptr) arrCountButtons[2]->SetOnTap([this] { HardButtonOnTap(); });
    if (PlayerBgButton1 != nullptr) PlayerBgButton1->SetOnTap([this] { PlayerBgButton1OnTap(); });
    if (PlayerBgButton2 != nullptr) PlayerBgButton2->SetOnTap([this] { PlayerBgButton2OnTap(); });
    for (int i = 0; i < 4; ++i) {
        if (arrEditButtons[static_cast<size_t>(i)] != nullptr) {
            // The index is captured by value, so each button keeps its own seat after the loop has
            // moved on.
            arrEditButtons[static_cast<size_t>(i)]->SetOnTap([this, i] { EditName(i); });
        }
    }
    if (m_PlayButton != nullptr) m_PlayButton->SetOnTap([this] { PlayButtonOnTap(); });
    if (m_SnakesLaddersButton != nullptr) m_SnakesLaddersButton->SetOnTap([this] { SnakesLaddersButtonOnTap(); });
    if (m_BackButton != nullptr) m_BackButton->SetOnTap([this] { BackButtonOnTap(); });
    for (UserSelectScript* seat : arrUserSelect) {
        if (seat != nullptr && seat->CheckBox != nullptr) seat->CheckBox->SetOnTap([this, seat] { CheckBoxTap(seat); });
    }
    ClearSeats();
    // Goes through the two-player button's handler, so the screen starts with the first pair
    // chosen and iMin at 2.
    DefaultSelection();
    storage::Settings& settings = storage::Settings::get();
    // The order must match arrUserSelect (Red, Yellow, Green, Blue), because the loop below pairs
    // names and seats by index alone.
    const std::string names[4] = {settings.RedPlayerName(), settings.YellowPlayerName(), settings.GreenPlayerName(),
                                  settings.BluePlayerName()};
    for (size_t i = 0; i < 4; ++i) {
        if (arrUserSelect[i] != nullptr && arrUserSelect[i]->lbl_Name != nullptr) arrUserSelect[i]->lbl_Name->SetText(names[i]);
    }
}

void GameModeScript::OnShown() {
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.3f, engine::Ease::EaseOut);
}

// [SECTION] Player count and seats

void GameModeScript::EasyButtonOnTap() {
    MenuSounds::PlayButtonTap();
    ChoosePlayerCount(2);
}

void GameModeScript::MediumButtonOnTap(bool isTapped) {
    // Passing false chooses three players without the tap sound, for calls that do not come from a
    // button.
    if (isTapped) MenuSounds::PlayButtonTap();
    ChoosePlayerCount(3);
}

void GameModeScript::HardButtonOnTap() {
    MenuSounds::PlayButtonTap();
    ChoosePlayerCount(4);
}

// Switches the whole screen to iCount players, 2 to 4. Old seats are cleared and iMin is set
// before new seats are chosen, since CheckBoxTap works from iMin. With two players the pair
// buttons replace the check boxes; with three or four it is the other way round.
void GameModeScript::ChoosePlayerCount(int iCount) {
    ClearSeats();
    iMin = iMax = iCount;
    const SeatRules::Selection first = SeatRules::FirstSeats(iCount);
    for (size_t i = 0; i < 4; ++i) {
        if (arrUserSelect[i] != nullptr) arrUserSelect[i]->SetCheckBox(first[i]);
    }
    const bool isPairMode = iCount == 2;
    for (engine::TapArea* pair : {PlayerBgButton1, PlayerBgButton2}) {
        if (pair != nullptr) pair->SetActive(isPairMode);
    }
    for (UserSelectScript* seat : arrUserSelect) {
        if (seat != nullptr && seat->CheckBox != nullptr) seat->CheckBox->SetEnabled(!isPairMode);
    }
    // Replaces the seats from FirstSeats with the first pair and updates the pair buttons' alpha
    // to match. It has to run after iMin is 2, because CheckBoxTap would ignore both seats while
    // iMin was still 4.
    if (isPairMode) PlayerBgButton1OnTap();
    for (size_t i = 0; i < 3; ++i) {
        // Index 0 stands for two players, so a count of 3 gives 1 and marks the middle button.
        const bool isChosen = static_cast<int>(i) == iCount - 2;
        if (arrCountButtonHolders[i] != nullptr) arrCountButtonHolders[i]->SetScale(isChosen ? 1.0f : 0.95f);
        if (arrCountButtonMarks[i] != nullptr) arrCountButtonMarks[i]->SetActive(isChosen);
    }
}

void GameModeScript::PlayerBgButton1OnTap() { ChoosePair(0); }
void GameModeScript::PlayerBgButton2OnTap() { ChoosePair(2); }

// Selects two neighbouring seats: 0 picks Red and Yellow, 2 picks Green and Blue. Clearing first
// means both simulated taps act on unselected seats; without it, a seat that was already chosen
// would be tapped a second time.
void GameModeScript::ChoosePair(int iFirstSeat) {
    ClearSeats();
    CheckBoxTap(arrUserSelect[static_cast<size_t>(iFirstSeat)]);
    CheckBoxTap(arrUserSelect[static_cast<size_t>(iFirstSeat + 1)]);
    // The chosen pair's button stands out.
    if (PlayerBgButton1 != nullptr) PlayerBgButton1->SetAlpha(iFirstSeat == 0 ? 1.0f : 0.55f);
    if (PlayerBgButton2 != nullptr) PlayerBgButton2->SetAlpha(iFirstSeat == 2 ? 1.0f : 0.55f);
}

void GameModeScript::CheckBoxTap(UserSelectScript* seat) {
    // With four players every seat has to play, so there is nothing to choose and taps are
    // ignored.
    if (iMin == 4 || seat == nullptr) return;
    MenuSounds::PlayButtonTap();
    SeatRules::Selection selection{};
    int iSeat = -1;
    for (size_t i = 0; i < 4; ++i) {
        // The selection is rebuilt from the seats on each tap, so bStats is the one record of who
        // plays. A missing seat counts as not selected.
        selection[i] = arrUserSelect[i] != nullptr && arrUserSelect[i]->bStats;
        if (arrUserSelect[i] == seat) iSeat = static_cast<int>(i);
    }
    const SeatRules::Selection next = SeatRules::CheckBoxTap(selection, iSeat, iMin);
    for (size_t i = 0; i < 4; ++i) {
        // Compares all four seats, not just the tapped one, because the rules may change another
        // seat to keep to the required count. Seats that stay the same are left alone.
        if (arrUserSelect[i] != nullptr && next[i] != selection[i]) arrUserSelect[i]->SetCheckBox(next[i]);
    }
}

void GameModeScript::ClearSeats() {
    for (UserSelectScript* seat : arrUserSelect) {
        if (seat != nullptr) seat->SetCheckBox(false);
    }
}

// [SECTION] Names

void GameModeScript::EditName(int iSeat) {
    MenuSounds::PlayButtonTap();
    UserSelectScript* seat = arrUserSelect[static_cast<size_t>(iSeat)];
    if (seat == nullptr || m_KeyBoard == nullptr) return;
    // Remembers which label is being edited, because the keyboard hands back a name without saying
    // whose it is. It must be set before the keyboard can answer.
    lbl_EditPlayernameGbject = seat->lbl_Name;
    m_KeyBoard->SetActive(true);
    m_KeyBoard->ShowKeyBoard(BadgeOfSeat(iSeat), lbl_EditPlayernameGbject != nullptr ? lbl_EditPlayernameGbject->Text() : "",
                             [this](const std::string& name) { NameEditCallBack(name); });
}

void GameModeScript::NameEditCallBack(const std::string& newName) {
    // An empty name is what the keyboard hands over when it is closed without Done, so the old
    // name stays.
    if (!newName.empty() && lbl_EditPlayernameGbject != nullptr) lbl_EditPlayernameGbject->SetText(newName);
}

// [SECTION] Start and back

void GameModeScript::PlayButtonOnTap() { StartMatch(storage::Constants::LUDO_IN_GAME_SCENE, false); }

void GameModeScript::SnakesLaddersButtonOnTap() { StartMatch(storage::Constants::SNAKES_LADDERS_IN_GAME_SCENE, true); }

// Copies the screen's state into Settings and loads the given scene. The loading screen goes up
// first, and the load is requested last, once the lists, names and avatar choices are all stored.
void GameModeScript::StartMatch(const char* sceneName, bool isSnakesAndLadders) {
    if (m_LoadingScreen != nullptr) m_LoadingScreen->SetActive(true);
    storage::Settings& settings = storage::Settings::get();
    settings.IsAiMode = false;
    MenuSounds::PlayButtonTap();
    // Both lists are appended to below, so players from an earlier match would remain if they were
    // not emptied here.
    settings.arrOfPlayers.clear();
    settings.arrOfPlayerName.clear();
    for (size_t i = 0; i < 4; ++i) {
        UserSelectScript* seat = arrUserSelect[i];
        if (seat == nullptr) continue;
        const std::string name = seat->lbl_Name != nullptr ? seat->lbl_Name->Text() : std::string();
        // The two lists grow together, so the same position in both means the same player. With
        // Red and Green chosen they hold kSeatOrder[0] and kSeatOrder[2], next to the names from
        // seats 0 and 2.
        if (seat->bStats) {
            settings.arrOfPlayers.push_back(kSeatOrder[i]);
            settings.arrOfPlayerName.push_back(name);
        }
        // Runs for unselected seats too, so a name edited for a colour that sits out is also
        // stored, and OnCreated can read it back later.
        switch (i) {
            case 0: settings.SetRedPlayerName(name); break;
            case 1: settings.SetYellowPlayerName(name); break;
            case 2: settings.SetGreenPlayerName(name); break;
            default: settings.SetBluePlayerName(name); break;
        }
        settings.SetTextureId(name, seat->avatarIndex);
    }
    // Only a Snakes and Ladders start moves the board on; classic Ludo leaves it as it was.
    if (isSnakesAndLadders) settings.NextSnakesAndLadderBoard();
    storage::Constants::LoadScene(0.0f, sceneName);
}

void GameModeScript::BackButtonOnTap() {
    MenuSounds::PlayButtonTap();
    if (m_MainMenu != nullptr) m_MainMenu->SetActive(true);
    SetActive(false);
}

}  // namespace menus
