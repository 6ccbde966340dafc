// The pass-and-play set-up screen: 2, 3 or 4 players, which colours play (check boxes, or the
// two pair buttons in 2-player mode), each colour's name through the on-screen keyboard, then
// classic Ludo or Snakes and Ladders.
#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class KeyBoardCreen;
class UserSelectScript;

class GameModeScript : public engine::Node {
public:
    std::array<UserSelectScript*, 4> arrUserSelect{};  // Red, Yellow, Green, Blue
    int iMin = 2;  // selected seats required; always equal to iMax
    int iMax = 2;
    engine::Label* lbl_EditPlayernameGbject = nullptr;

    std::array<engine::TapArea*, 3> arrCountButtons{};     // m_P2_Button, m_P3_Button, m_P4_Button
    std::array<engine::Node*, 3> arrCountButtonHolders{};  // scaled 1 or 0.95 by the choice
    std::array<engine::Node*, 3> arrCountButtonMarks{};    // background of the chosen count
    engine::TapArea* PlayerBgButton1 = nullptr;
    engine::TapArea* PlayerBgButton2 = nullptr;
    std::array<engine::TapArea*, 4> arrEditButtons{};
    engine::TapArea* m_PlayButton = nullptr;
    engine::TapArea* m_SnakesLaddersButton = nullptr;
    engine::TapArea* m_BackButton = nullptr;
    KeyBoardCreen* m_KeyBoard = nullptr;
    engine::Node* m_LoadingScreen = nullptr;
    engine::Node* m_MainMenu = nullptr;

    void EasyButtonOnTap();
    void MediumButtonOnTap(bool isTapped = true);
    void HardButtonOnTap();
    void DefaultSelection() { EasyButtonOnTap(); }
    void PlayerBgButton1OnTap();
    void PlayerBgButton2OnTap();
    void CheckBoxTap(UserSelectScript* seat);
    void RedEditButtonOnTap() { EditName(0); }
    void YellowEditButtonOnTap() { EditName(1); }
    void GreenEditButtonOnTap() { EditName(2); }
    void BlueEditButtonOnTap() { EditName(3); }
    void NameEditCallBack(const std::string& newName);
    void PlayButtonOnTap();
    void SnakesLaddersButtonOnTap();
    void BackButtonOnTap();

protected:
    void OnCreated() override;
    void OnShown() override;

private:
    void ChoosePlayerCount(int iCount);
    void ChoosePair(int iFirstSeat);
    void ClearSeats();
    void EditName(int iSeat);
    void StartMatch(const char* sceneName, bool isSnakesAndLadders);
};

}  // namespace menus
