// The pause panel of a match: sound, music and Patterns switches, the dice panel's button, resume, main menu, and in pass-and-play
// with three or more players the rows that remove a player from the match.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace match {

class DiceStatsScreen;
class PodiumRow;

class PauseScreenScript : public engine::Node {
public:
    // Returns to the main menu; the match screen loads "MainMenu" unless a screen sets another.
    std::function<void()> orvinManagerScript;
    static constexpr const char* PAUSED_TITLE = "Paused";
    static constexpr const char* ONLINE_TITLE = "Can't pause online";
    static constexpr const char* KEYS_LINE = "Space roll · Tab/arrows choose · Enter or 1-4 pick · P pause";

    engine::Label* lbl_Title = nullptr;
    engine::Label* lbl_RemovePlayers = nullptr;
    engine::Label* lbl_Msg = nullptr;
    engine::Label* lbl_Keys = nullptr;  // the match's keys, one line
    // Offline the match screen under the panel waits while the panel is up (its routines,
    // calls and tweens; the seats' keys); online the match goes on and the title says so.
    engine::Node* m_PausedMatch = nullptr;
    engine::Sprite* bgSprite = nullptr;
    // Anchors at the background's top and bottom edges: what hangs from them follows the
    // panel's height as the list grows and shrinks.
    engine::Node* m_TopEdge = nullptr;
    engine::Node* m_BottomEdge = nullptr;
    engine::TapArea* m_ResumeButton = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::TapArea* m_MainMenuButton = nullptr;
    engine::TapArea* m_Trancparact = nullptr;
    engine::TapArea* m_SFXButton = nullptr;
    engine::TapArea* m_MusicButton = nullptr;
    engine::Sprite* m_SFXSprite = nullptr;    // the sound switch's picture
    engine::Sprite* m_MusicSprite = nullptr;  // the music switch's picture
    engine::TapArea* m_PatternsButton = nullptr;
    engine::Sprite* m_PatternsSprite = nullptr;  // the Patterns switch's picture
    engine::TapArea* m_DiceButton = nullptr;
    // The dice panel the dice button opens over this one; the button shows only when the match
    // screen gave the panel its counts.
    DiceStatsScreen* m_DiceStatsScreen = nullptr;
    engine::Table* table = nullptr;
    std::vector<PodiumRow*> arrRows;
    engine::Node* loop_BG_Sound_Manager = nullptr;
    std::function<void(const std::string&)> _CallBack;  // the controller's RemodePlayer
    std::function<void()> _LeaveRoom;                     // online: leave the room first

    void UpdatePodiumRank();
    void ResumeButtonOnTap(engine::Node* go);
    void TrancparactOnTap(engine::Node* go);
    void MainMenuButtonOnTap(engine::Node* go);
    void SFXButtonOnTap(engine::Node* go);
    void MusicButtonOnTap(engine::Node* go);
    // Flips the Patterns look for the whole match at once.
    void PatternsButtonOnTap(engine::Node* go);
    void DiceButtonOnTap(engine::Node* go);
    void RemoveButtonTapCallBack(const std::string& removePlayername);

protected:
    void OnStarted() override;
    void OnShown() override;
    void OnHidden() override;
};

}  // namespace match
