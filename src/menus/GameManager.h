// "GameManager": lives for the whole run and holds the invitation banner that slides in from
// the top, with its play-now button and a full-screen tap catcher that both dismiss it.
#pragma once

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class GameManager : public engine::Node {
public:
    static inline GameManager* sharedObject = nullptr;

    engine::Node* m_InviteBanner = nullptr;
    engine::TapArea* m_PlayNowButton = nullptr;
    engine::TapArea* m_TapCatcher = nullptr;
    engine::Vec2 vBannerRest;  // the banner's resting place, UI units

    void ShowGameInvite();
    void HideGameInvite(engine::Node* go);
    void PlayNowButton(engine::Node* go);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnAppPause(bool isPaused) override;
};

}  // namespace menus
