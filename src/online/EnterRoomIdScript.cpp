/*
 * Takes a typed room code, checks it and hands it to the online match through PlayerProfile before
 * loading the game scene. The button and the input field's submit share PlayButtonOnTap, so both
 * pass the same checks. Each failed check shows one alert and returns, leaving the screen open for
 * another try.
 */
#include "online/EnterRoomIdScript.h"

#include <algorithm>
#include <cctype>

#include "audio/SoundManager.h"
#include "core/IAlertDialog.h"
#include "core/IDevice.h"
#include "core/Service.h"
#include "online/PlayWithFriendScript.h"
#include "storage/Constants.h"
#include "storage/PlayerProfile.h"

namespace online {

namespace {

void Alert(const std::string& title, const std::string& message) {
    if (auto* dialog = core::Service<core::IAlertDialog>::Get()) {
        dialog->Show(title, message, "Ok", "", [](const std::string&) {});
    }
}

}  // namespace

void EnterRoomIdScript::OnShown() {
    if (m_InputField == nullptr) return;
    m_InputField->SetValue("");
    m_InputField->SetPlaceholder("Tap to enter room code");
}

void EnterRoomIdScript::OnStarted() {
    if (m_PlayButton != nullptr) m_PlayButton->SetOnTap([this] { PlayButtonOnTap(); });
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(m_CloseButton); });
    if (m_InputField != nullptr) m_InputField->SetOnSubmit([this](const std::string& text) { MyOnSubmit(text); });
}

void EnterRoomIdScript::MyOnSubmit(const std::string& /*text*/) { PlayButtonOnTap(); }

void EnterRoomIdScript::PlayButtonOnTap() {
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    std::string code = m_InputField != nullptr ? m_InputField->Value() : std::string{};
    if (code.empty()) {
        Alert("Alert", "Please enter a Rooom Code!");
        return;
    }
    // Only a minimum is checked: four characters raise this alert, five or more go on. The empty
    // case is handled earlier so that it gets its own message.
    if (code.size() < MIN_CODE_CHARS) {
        Alert("Alert", "The room code is too short: it has 5 digits.");
        return;
    }
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII input.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    storage::PlayerProfile::RoomCode = code;
    storage::PlayerProfile::IsFriendMode = true;
    core::IDevice* device = core::Service<core::IDevice>::Get();
    if (device == nullptr || !device->IsNetworkReachable()) {
        Alert("No Internet ", "Please check internet connectivity!");
        return;
    }
    storage::PlayerProfile::IsCreateRoom = false;
    PlayWithFriendScript::PrepareOnlinePlay();
    // Disabled only once the checks have passed, so the alert paths leave the button usable.
    if (m_PlayButton != nullptr) m_PlayButton->SetEnabled(false);
    storage::Constants::LoadScene(0, "LudoInGame");
}

void EnterRoomIdScript::CloseButtonOnTap(engine::Node* go) {
    if (go != nullptr) audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    SetActive(false);
}

}  // namespace online
