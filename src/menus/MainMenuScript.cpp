/*
 * Wires the menu's buttons to their handlers, clears what an earlier game left behind and sends
 * the player on to the next screen or the game scene. Both online buttons go through
 * CheckOnlineEntry and reach StartOnlinePlay when it returns true, while the offline handlers set
 * their mode and swap this menu for a setup screen. The chosen mode travels in shared state of
 * Settings and PlayerProfile, so handlers write it before they open what comes next.
 */
#include "menus/MainMenuScript.h"

#include "audio/SoundSwitches.h"
#include "core/IMultiplayerService.h"
#include "core/Service.h"
#include "match/PatternMarks.h"
#include "menus/MenuAlerts.h"
#include "menus/MenuSounds.h"
#include "menus/PlayerProfileiConScript.h"
#include "menus/RateUsScript.h"
#include "storage/Constants.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace menus {

using storage::PlayerProfile;
using storage::Settings;

void MainMenuScript::OnStarted() {
    // These flags and the room code outlive the scene, so a friends or computer game played before
    // would otherwise colour the next choice.
    Settings::get().IsAiMode = false;
    PlayerProfile::IsFriendMode = false;
    PlayerProfile::RoomCode.reset();
    // Online play ends at the menu.
    if (core::IMultiplayerService* rooms = core::Service<core::IMultiplayerService>::Get()) {
        // The room is left while the connection is still up. The two tests are separate because a
        // client can be connected without being in a room.
        if (rooms->InRoom()) rooms->LeaveRoom();
        if (rooms->IsConnected()) rooms->Disconnect();
    }
    m_MusicPlayer = MenuSounds::FindMusicPlayer();
    // Each pointer is tested because a layout may lack the button. The handlers capture this, so
    // they must not be called after the menu is gone.
    if (m_PlayWithFriendsButton != nullptr) m_PlayWithFriendsButton->SetOnTap([this] { PlayWithFriendsButtonOnTap(); });
    if (m_OnLineButton != nullptr) m_OnLineButton->SetOnTap([this] { OnLineButtonTap(); });
    if (m_PlayWithCompButton != nullptr) m_PlayWithCompButton->SetOnTap([this] { m_PlayWithCompOnTap(); });
    if (m_LocalMulButton != nullptr) m_LocalMulButton->SetOnTap([this] { PlayWithLocalMulOnTap(); });
    if (m_SFXButton != nullptr) m_SFXButton->SetOnTap([this] { SFXButtonOnTap(); });
    if (m_MusicButton != nullptr) m_MusicButton->SetOnTap([this] { MusicButtonOnTap(); });
    if (m_PatternsButton != nullptr) m_PatternsButton->SetOnTap([this] { PatternsButtonOnTap(); });
    if (m_RateButton != nullptr) m_RateButton->SetOnTap([this] { RateUsOnTap(); });
    if (m_RulesButton != nullptr) m_RulesButton->SetOnTap([this] { RulesButtonOnTap(); });
    if (m_SFXButton != nullptr) m_SFXButton->Background()->SetSpriteName(audio::SoundSwitches::SoundSpriteName());
    if (m_MusicButton != nullptr) m_MusicButton->Background()->SetSpriteName(audio::SoundSwitches::MusicSpriteName());
    if (m_PatternsButton != nullptr) m_PatternsButton->Background()->SetSpriteName(match::PatternMarks::SwitchSpriteName());
    if (Settings::get().isGameMusic()) MenuSounds::PlayMusic(m_MusicPlayer);
}

void MainMenuScript::OnShown() {
    // Cleared on each showing and not just at start, so coming back from another screen also drops
    // the online mode.
    Settings::isOnLineMode = false;
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.3f, engine::Ease::EaseOut);
}

// [SECTION] Online buttons

bool MainMenuScript::CheckOnlineEntry() {
    // The network comes before the coins: an offline player who is also short of coins gets one
    // alert, about the network.
    if (!MenuAlerts::IsNetworkReachable()) {
        MenuAlerts::Show("No Internet ", "Please check internet connectivity!", "Ok");
        return false;
    }
    // The minimum itself is enough: 70 coins pass, 69 do not. Nothing is deducted here.
    if (PlayerProfile::Coins() < MIN_ONLINE_COINS) {
        // Ok goes on to the free-coins video, but this attempt still returns false, so the player
        // has to tap the online button again afterwards.
        MenuAlerts::Show("Alert", "Not enough coins.\nEarn coins by watching video.", "Ok", [this](const std::string& pressed) {
            if (pressed == "Ok" && m_PlayerProfileIcon != nullptr) m_PlayerProfileIcon->FreeCoinButtonOnTap();
        });
        return false;
    }
    return true;
}

void MainMenuScript::PlayWithFriendsButtonOnTap() {
    if (CheckOnlineEntry()) StartOnlinePlay(OnlineEntry::Friends);
}

void MainMenuScript::OnLineButtonTap() {
    if (CheckOnlineEntry()) StartOnlinePlay(OnlineEntry::Random);
}

void MainMenuScript::StartOnlinePlay(OnlineEntry entry) {
    // The friends path returns early: the menu stays active, and neither the mode flags nor the
    // scene change here.
    if (entry == OnlineEntry::Friends) {
        if (m_FriendsScreen != nullptr) m_FriendsScreen->SetActive(true);
        MenuSounds::PlayButtonTap();
        return;
    }
    PlayerProfile::IsFriendMode = false;
    if (m_LoadingScreen != nullptr) m_LoadingScreen->SetActive(true);
    MenuSounds::PlayButtonTap();
    // Online mode is entered before the scene loads, so the game scene finds it set when it
    // starts.
    Settings::EnterOnlinePlay();
    // Stops a second tap from starting the load again while the scene is on its way.
    if (m_OnLineButton != nullptr) m_OnLineButton->SetEnabled(false);
    storage::Constants::LoadScene(0, storage::Constants::LUDO_IN_GAME_SCENE);
}

// [SECTION] Offline modes

void MainMenuScript::m_PlayWithCompOnTap() {
    Settings::isOnLineMode = false;
    MenuSounds::PlayButtonTap();
    // Both lists live in the shared settings, so entries of an earlier game must go before the
    // colour screen opens.
    Settings::get().arrOfPlayerName.clear();
    Settings::get().arrOfPlayers.clear();
    if (m_SelectYourColorScreen != nullptr) m_SelectYourColorScreen->SetActive(true);
    SetActive(false);
}

void MainMenuScript::PlayWithLocalMulOnTap() {
    Settings::isOnLineMode = false;
    Settings::get().IsAiMode = false;
    MenuSounds::PlayButtonTap();
    if (m_GameModeScreen != nullptr) m_GameModeScreen->SetActive(true);
    SetActive(false);
}

// [SECTION] Switches, rate and rules

void MainMenuScript::SFXButtonOnTap() {
    audio::SoundSwitches::OnSoundSwitchTap(m_SFXButton != nullptr ? m_SFXButton->Background() : nullptr);
}

// The menu's own badges take the new look at once, as a match's tokens do from the pause panel.
void MainMenuScript::PatternsButtonOnTap() {
    MenuSounds::PlayButtonTap();
    // Passing this menu lets the switch restyle the badges below it; the returned sprite name is
    // for the button itself.
    const std::string look = match::PatternMarks::OnSwitchTap(this);
    if (m_PatternsButton != nullptr) m_PatternsButton->Background()->SetSpriteName(look);
}

void MainMenuScript::MusicButtonOnTap() {
    audio::SoundSwitches::OnMusicSwitchTap(m_MusicButton != nullptr ? m_MusicButton->Background() : nullptr);
}

void MainMenuScript::RateUsOnTap() {
    MenuSounds::PlayButtonTap();
    RateUs();
}

// Goes straight to the store link and leaves the rate prompt's counters alone.
void MainMenuScript::RateUs() { RateUsScript::RateUs(); }

void MainMenuScript::RulesButtonOnTap() {
    MenuSounds::PlayButtonTap();
    if (m_RulesScreen != nullptr) m_RulesScreen->SetActive(true);
    // Calling an empty std::function throws, so the hook is tested first. It runs after the screen
    // has been activated.
    if (_ShowRulesScreen) _ShowRulesScreen();
}

}  // namespace menus
