/*
 * Connects the taps of the friends screen to what follows them. Creating a room needs a reachable
 * network, then leaves its choices in static PlayerProfile flags and loads the match scene;
 * joining clears the create flag and hands over to the room-code node; closing just hides this
 * one.
 */
#include "online/PlayWithFriendScript.h"

#include "audio/SoundManager.h"
#include "core/IAlertDialog.h"
#include "core/IDevice.h"
#include "core/Service.h"
#include "online/EnterRoomIdScript.h"
#include "storage/Constants.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace online {

namespace {

// With no device service registered the answer is false, so a room is refused rather than
// attempted.
bool IsNetworkReachable() {
    core::IDevice* device = core::Service<core::IDevice>::Get();
    return device != nullptr && device->IsNetworkReachable();
}

}  // namespace

void PlayWithFriendScript::PrepareOnlinePlay() { storage::Settings::EnterOnlinePlay(); }

void PlayWithFriendScript::OnStarted() {
    if (m_CreateRoomButton != nullptr) m_CreateRoomButton->SetOnTap([this] { CreatRoomButtonOnTap(); });
    if (m_JoinRoomButton != nullptr) m_JoinRoomButton->SetOnTap([this] { JoinRoomButtonOnTap(); });
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(m_CloseButton); });
}

void PlayWithFriendScript::CreatRoomButtonOnTap() {
    if (!IsNetworkReachable()) {
        if (auto* dialog = core::Service<core::IAlertDialog>::Get()) {
            dialog->Show("No Internet ", "Please check internet connectivity!", "Ok", "", [](const std::string&) {});
        }
        return;
    }
    // Set only past the network check, so a refused tap leaves the profile as it was.
    storage::PlayerProfile::IsFriendMode = true;
    storage::PlayerProfile::IsCreateRoom = true;
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    PrepareOnlinePlay();
    // Disabled before the scene load, so that a second tap can't start it again.
    if (m_CreateRoomButton != nullptr) m_CreateRoomButton->SetEnabled(false);
    storage::Constants::LoadScene(0, "LudoInGame");
}

void PlayWithFriendScript::JoinRoomButtonOnTap() {
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    storage::PlayerProfile::IsCreateRoom = false;
    if (enterRoomIdScript != nullptr) enterRoomIdScript->SetActive(true);
    SetActive(false);
}

void PlayWithFriendScript::CloseButtonOnTap(engine::Node* go) {
    // A null node closes the screen silently; the close button passes itself and so makes the tap
    // sound.
    if (go != nullptr) audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    SetActive(false);
}

}  // namespace online
