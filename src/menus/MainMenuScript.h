// The main menu: the four mode buttons, the sound and music switches, rate and rules. Each
// start drops any online connection and clears the friends hand-over.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class PlayerProfileiConScript;

class MainMenuScript : public engine::Node {
public:
    static constexpr int MIN_ONLINE_COINS = 70;

    engine::Button* m_SFXButton = nullptr;
    engine::Button* m_MusicButton = nullptr;
    engine::Button* m_PatternsButton = nullptr;  // the colours' shape marks on or off
    engine::TapArea* m_RateButton = nullptr;
    engine::TapArea* m_RulesButton = nullptr;
    engine::TapArea* m_PlayWithCompButton = nullptr;
    engine::TapArea* m_LocalMulButton = nullptr;
    engine::TapArea* m_OnLineButton = nullptr;
    engine::TapArea* m_PlayWithFriendsButton = nullptr;
    engine::Node* m_LoadingScreen = nullptr;
    engine::Node* m_FriendsScreen = nullptr;
    engine::Node* m_SelectYourColorScreen = nullptr;
    engine::Node* m_GameModeScreen = nullptr;
    engine::Node* m_RulesScreen = nullptr;
    std::function<void()> _ShowRulesScreen;  // the rules screen's own opening
    PlayerProfileiConScript* m_PlayerProfileIcon = nullptr;
    engine::Node* m_MusicPlayer = nullptr;

    void PlayWithFriendsButtonOnTap();
    void OnLineButtonTap();
    void m_PlayWithCompOnTap();
    void PlayWithLocalMulOnTap();
    void SFXButtonOnTap();
    void MusicButtonOnTap();
    void PatternsButtonOnTap();
    void RateUsOnTap();
    void RulesButtonOnTap();
    void RateUs();

protected:
    void OnStarted() override;
    void OnShown() override;

private:
    enum class OnlineEntry { Random, Friends };
    // Network and coin checks shared by both online buttons; true when play may go on.
    bool CheckOnlineEntry();
    // Random: into the lobby at once. Friends: the friends screen (create or join).
    void StartOnlinePlay(OnlineEntry entry);
};

}  // namespace menus
