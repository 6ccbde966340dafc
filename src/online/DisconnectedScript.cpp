/*
 * Listens to the room service for a lost link and covers an online match with the disconnected
 * screen. A drop outside online mode is ignored, while ShowDisconnected itself makes no such
 * check; OK leaves the room, if still in one, and loads the main menu.
 */
#include "online/DisconnectedScript.h"

#include "audio/SoundManager.h"
#include "core/Service.h"
#include "core/Util.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace online {

void DisconnectedScript::OnCreated() {
    if (m_OkButton != nullptr) m_OkButton->SetOnTap([this] { OkButtonOnTap(m_OkButton); });
    m_service = core::Service<core::IMultiplayerService>::Get();
    if (m_service != nullptr) m_service->AddListener(this);
}

void DisconnectedScript::OnDestroyed() {
    // The listener is removed only while the service it was registered with is still the current
    // one; after a swap m_service may point to a destroyed object, so it is compared but not
    // called.
    if (m_service != nullptr && m_service == core::Service<core::IMultiplayerService>::Get()) {
        m_service->RemoveListener(this);
    }
    m_service = nullptr;
}

void DisconnectedScript::OnAppPause(bool isPaused) {
    core::IMultiplayerService* service = core::Service<core::IMultiplayerService>::Get();
    if (service != nullptr && service == m_service && storage::Settings::isOnLineMode) service->OnAppPause(isPaused);
}

void DisconnectedScript::OnConnectionLost(const std::string& cause) {
    if (!storage::Settings::isOnLineMode) return;
    Util::Log("disconnected: " + cause);
    ShowDisconnected();
}

void DisconnectedScript::ShowDisconnected() {
    if (m_Container != nullptr) m_Container->SetActive(true);
}

void DisconnectedScript::OkButtonOnTap(engine::Node* /*go*/) {
    core::IMultiplayerService* service = core::Service<core::IMultiplayerService>::Get();
    if (storage::Settings::isOnLineMode && service != nullptr && service->InRoom()) service->LeaveRoom();
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    storage::Constants::LoadScene(0, storage::Constants::MAIN_MENU_SCENE);
}

}  // namespace online
