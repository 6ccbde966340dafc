// The results screen of an online match: the local player's place, the coins won from the pot
// paid into the profile once, the coin flight, closing and leaving the room, the rate prompt
// after a win, and the way home. Engine, core services, storage and menus only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace menus { class RateUsScript; }

namespace online {

class OnlinePodiumScreen : public engine::Node {
public:
    static constexpr float PANEL_DROP = 750.0f;        // UI units below rest where the slide starts
    static constexpr float PANEL_SLIDE_SECONDS = 0.4f;
    static constexpr float LEAVE_ROOM_DELAY = 4.0f;
    static constexpr float RATE_PROMPT_DELAY = 4.0f;
    static constexpr float COIN_FLIGHT_DELAY = 1.0f;
    static constexpr int COIN_COUNT = 7;

    menus::RateUsScript* rateUsScript = nullptr;
    std::function<std::unique_ptr<engine::Node>()> prfb_Coin;  // one flying coin
    engine::Node* m_CoinStartPoint = nullptr;
    engine::Node* m_CoinEndPoint = nullptr;
    engine::Node* m_SlidingPanel = nullptr;
    engine::Label* lbl_Pos = nullptr;
    engine::Label* lbl_PosMsg = nullptr;
    engine::TapArea* m_HomeButton = nullptr;
    // Plays the match just kept again, offline, once the room is left; shown when it was kept.
    engine::TapArea* m_WatchButton = nullptr;
    bool isTouchEnable = true;  // the home button works once
    // Set by the first ranking: the match's winnings are in the profile and are not paid again,
    // however often the ranking is asked for.
    bool isPaidOut = false;

    void UpdatePodiumRank(const std::vector<std::string>& rankPos);
    void HomeButtonTap(engine::Node* go);
    void CallHomeButtonTap();
    void WatchButtonTap(engine::Node* go);
    void ShowRateUsScreen();
    void LeaveRoomFromGame();

protected:
    void OnStarted() override;

private:
    engine::Routine CoinFlight();
    void SlideIn();
};

}  // namespace online
