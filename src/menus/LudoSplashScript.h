// The first screen: creates the music player once per run, offers the privacy notice on the
// first launch only, starts the music and leads to the main menu. The back key closes the
// notice, else toggles the exit screen.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class ExitScreenScript;

class LudoSplashScript : public engine::Node {
public:
    engine::Node* m_PrivacyContainer = nullptr;
    engine::TapArea* m_PrivacyOkButton = nullptr;
    engine::TapArea* m_PlayButton = nullptr;
    ExitScreenScript* m_ExitScreen = nullptr;
    std::string prfb_LoopBGSoundManager;  // template name of the music player; empty: not set

    void ClosedPrivacyContainer(engine::Node* go);
    void PlayButtonOnTap(engine::Node* go);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;
};

}  // namespace menus
