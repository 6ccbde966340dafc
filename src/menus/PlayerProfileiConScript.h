// The profile header of the main menu: avatar (opens the picker), name with in-place editing,
// the coin balance with its counting animation, the free-coins button that plays a rewarded
// video for 100 coins, and the share button.
#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"

namespace menus {

class AvatarNickNameScript;
class AvatarScreenScript;
class PlayerProfileScript;

class PlayerProfileiConScript : public engine::Node {
public:
    static constexpr int REWARD_COINS = 100;
    static constexpr int SHOWER_COINS = 10;
    static constexpr const char* COINS_NOT_SAVED_TITLE = "Coins not saved";
    static constexpr const char* COINS_NOT_SAVED_TEXT =
        "Your reward could not be saved, so no coins were added. Free some disk space and try again.";

    engine::Sprite* spr_Avatar = nullptr;
    engine::TapArea* m_PlayerIconButton = nullptr;
    engine::Label* lbl_PlayerName = nullptr;
    engine::TextInput* m_NameInput = nullptr;
    engine::TapArea* m_EditNameButton = nullptr;
    engine::CountingLabel* lbl_Coins = nullptr;
    engine::TapArea* m_FreeCoinButton = nullptr;
    std::array<engine::Node*, 4> arrFreeCoinParts{};
    std::string prfb_Coin = "Coin";     // sprite of one flying coin
    engine::Node* m_CoinStart = nullptr;  // the free-coins button
    engine::Node* m_CoinEnd = nullptr;    // the coin display
    engine::TapArea* m_ShareButton = nullptr;
    AvatarNickNameScript* m_NickNameScreen = nullptr;
    AvatarScreenScript* m_AvatarScreen = nullptr;
    PlayerProfileScript* m_ProfilePage = nullptr;

    void RefrashAvatarUI(bool isStatus);
    void UpdateAvtar(bool bV);
    void PlayerIconButtonOnTap();
    void PlayerIconOnTap();
    void EditNameButtonOnTap();
    void OnSubmit(const std::string& text);
    void ToggleChangeButton(bool isChange);
    void UpdateName(const std::string& name);
    void ShareButtonOnTap();
    void FreeCoinButtonOnTap();
    void PlayVideoAd();

    static std::string ShareText();

protected:
    void OnCreated() override;
    void OnShown() override;

private:
    void StartButtonWatch();
    engine::Routine FreeCoinButtonWatch();
    engine::Routine CoinShower();
    engine::Routine ShareAtEndOfFrame();
    void OnVideoResult(bool isRewarded);
    engine::RoutineId iWatch = 0;
};

}  // namespace menus
