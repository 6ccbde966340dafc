/*
 * Sets up what the first screen needs and handles its input. OnCreated makes sure a music player
 * exists, so that OnStarted can look it up and start it if music is switched on. OnStarted also
 * decides whether the privacy notice shows and connects the buttons. OnUpdate gives the back key
 * to one thing at a time: an open alert, then the notice, then the exit screen.
 */
#include "menus/LudoSplashScript.h"

#include "core/IDevice.h"
#include "core/Service.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "menus/ExitScreenScript.h"
#include "menus/MenuAlerts.h"
#include "menus/MenuSounds.h"
#include "storage/Constants.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace menus {

void LudoSplashScript::OnCreated() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || prfb_LoopBGSoundManager.empty()) return;
    // The player sits under the persistent root and outlives this scene, so a later visit finds it
    // here and does not add a second one.
    if (engine->Find(MenuSounds::MUSIC_PLAYER_NAME) != nullptr) return;
    std::unique_ptr<engine::Node> player = engine::Resources::Instantiate(prfb_LoopBGSoundManager);
    if (!player) return;
    // Named before the move, because the pointer is empty once AddChild has taken ownership.
    player->SetName(MenuSounds::MUSIC_PLAYER_NAME);
    engine->PersistentRoot().AddChild(std::move(player));
}

void LudoSplashScript::OnStarted() {
    // Offered on the first launch only, whether or not the player acknowledges it.
    const bool isShowPrivacy = storage::PlayerProfile::IsShowPrivacy();
    if (m_PrivacyContainer != nullptr) {
        m_PrivacyContainer->SetActive(isShowPrivacy);
        if (isShowPrivacy) {
            m_PrivacyContainer->SetAlpha(0.0f);
            m_PrivacyContainer->TweenAlpha(1.0f, 0.4f, engine::Ease::EaseOut);
        }
    }
    // Cleared after the flag was read above, and even when there is no container to show.
    storage::PlayerProfile::SetIsShowPrivacy(false);
    if (m_PrivacyOkButton != nullptr) m_PrivacyOkButton->SetOnTap([this] { ClosedPrivacyContainer(m_PrivacyOkButton); });
    if (m_PlayButton != nullptr) m_PlayButton->SetOnTap([this] { PlayButtonOnTap(m_PlayButton); });
    if (core::IDevice* device = core::Service<core::IDevice>::Get()) device->SetKeepScreenAwake(true);
    engine::Node* music = MenuSounds::FindMusicPlayer();
    if (music != nullptr && storage::Settings::get().isGameMusic()) MenuSounds::PlayMusic(music);
}

void LudoSplashScript::OnUpdate(float /*dt*/) {
    // While an alert is up, the back press is left to it and nothing behind it reacts.
    if (!engine::Input::IsBackPressed() || MenuAlerts::IsShowing()) return;
    if (m_PrivacyContainer != nullptr && m_PrivacyContainer->ActiveSelf()) {
        m_PrivacyContainer->SetActive(false);
        // Returning here keeps the same press from also opening the exit screen.
        return;
    }
    // Toggling lets a second back press close the prompt again.
    if (m_ExitScreen != nullptr) m_ExitScreen->SetActive(!m_ExitScreen->ActiveSelf());
}

void LudoSplashScript::ClosedPrivacyContainer(engine::Node* /*go*/) {
    if (m_PrivacyContainer != nullptr) m_PrivacyContainer->SetActive(false);
}

void LudoSplashScript::PlayButtonOnTap(engine::Node* /*go*/) {
    MenuSounds::PlayButtonTap();
    storage::Constants::LoadScene(0.0f, storage::Constants::MAIN_MENU_SCENE);
}

}  // namespace menus
