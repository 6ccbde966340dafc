// The vs-computer set-up screen: the human's colour and one to three computer opponents, then
// classic Ludo or Snakes and Ladders. It always opens on Blue against one computer.
#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class SelectYourColorScreenScript : public engine::Node {
public:
    enum class Call { Tapped, Silent };

    std::array<engine::TapArea*, 4> arrColorButtons{};  // Red, Yellow, Green, Blue
    std::array<engine::Node*, 4> arrColorMarks{};
    std::array<engine::TapArea*, 3> arrBotButtons{};  // 1, 2, 3 computers
    std::array<engine::Node*, 3> arrBotMarks{};
    engine::TapArea* m_PlayButton = nullptr;
    engine::TapArea* m_SnakesLaddersButton = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::Node* m_LoadingScreen = nullptr;
    engine::Node* m_MainMenu = nullptr;

    void RedButtonOnTap(Call call = Call::Tapped) { ChooseColor(0, call); }
    void YellowButtonOnTap(Call call = Call::Tapped) { ChooseColor(1, call); }
    void GreenButtonOnTap(Call call = Call::Tapped) { ChooseColor(2, call); }
    void BlueButtonOnTap(Call call = Call::Tapped) { ChooseColor(3, call); }
    void Bot1ButtonOnTap(Call call = Call::Tapped) { ChooseBots(1, call); }
    void Bot2ButtonOnTap() { ChooseBots(2, Call::Tapped); }
    void Bot3ButtonOnTap() { ChooseBots(3, Call::Tapped); }
    void PlayButtonOnTap();
    void SnakesLaddersButtonOnTap();
    void CloseButtonOnTap(Call call = Call::Tapped);

protected:
    void OnCreated() override;
    void OnShown() override;

private:
    void ChooseColor(int iColor, Call call);
    void ChooseBots(int iCount, Call call);
    void StartMatch(const char* sceneName, bool isSnakesAndLadders);
};

}  // namespace menus
