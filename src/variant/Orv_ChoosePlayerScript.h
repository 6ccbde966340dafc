// The variant's player-count chooser: two, three or four people passing one device, or one
// person against the computer. Its buttons fill the shared game settings and start the match
// at once through the screen manager; there is no colour or name choice.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace variant {

class OrvinManagerScript;

class Orv_ChoosePlayerScript : public engine::Node {
public:
    OrvinManagerScript* orvinManagerScript = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::TapArea* m_2PlayerButton = nullptr;
    engine::TapArea* m_3PlayerButton = nullptr;
    engine::TapArea* m_4PlayerButton = nullptr;
    engine::TapArea* m_VsComButton = nullptr;

    // What each button writes: the seats in this order; against the computer the person
    // plays yellow and the computer red.
    static void WritePassAndPlay(int iPlayers);
    static void WriteVsComputer();

    void CloseButtonOnTap();
    void Player2ButtonOnTap();
    void Player3ButtonOnTap();
    void Player4ButtonOnTap();
    void PlayWithComButtonOnTap();

protected:
    void OnStarted() override;
    void OnShown() override;
};

}  // namespace variant
