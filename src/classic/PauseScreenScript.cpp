/*
 * Runs the pause panel: OnStarted wires the buttons, then the switch sprites and player rows are
 * filled from the shared settings. A tap on a switch saves the new value first and redraws from
 * it, while resuming, or removing a player, hides the panel. Rows are rebuilt from the current
 * names on each later show.
 */
#include "classic/PauseScreenScript.h"

#include "classic/MatchSettings.h"
#include "classic/MatchSounds.h"
#include "classic/PanelRules.h"
#include "classic/PodiumRow.h"
#include "engine/Engine.h"

namespace classic {

void PauseScreenScript::OnStarted() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        loop_BG_Sound_Manager = engine->FindDeep("LoopBGSoundManager");
    }
    if (m_ResumeButton) m_ResumeButton->SetOnTap([this] { ResumeButtonOnTap(m_ResumeButton); });
    if (m_CloseButton) m_CloseButton->SetOnTap([this] { ResumeButtonOnTap(m_CloseButton); });
    if (m_MainMenuButton) m_MainMenuButton->SetOnTap([this] { MainMenuButtonOnTap(m_MainMenuButton); });
    if (m_SFXButton) m_SFXButton->SetOnTap([this] { SFXButtonOnTap(m_SFXButton); });
    if (m_MusicButton) m_MusicButton->SetOnTap([this] { MusicButtonOnTap(m_MusicButton); });
    if (m_Trancparact) m_Trancparact->SetOnTap([this] { TrancparactOnTap(m_Trancparact); });
    RefreshSwitches();
    if (MatchSettings::Get().isGameMusic()) SetMusicPlaying(true);
    // Set before the first fill; from here on OnShown does the refilling.
    m_isStartedOnce = true;
    UpdatePodiumRank();
}

void PauseScreenScript::OnShown() {
    // A show that comes before OnStarted is skipped, since OnStarted fills the rows itself.
    if (m_isStartedOnce) UpdatePodiumRank();
}

void PauseScreenScript::RefreshSwitches() {
    MatchSettings& settings = MatchSettings::Get();
    if (m_SFXSprite) m_SFXSprite->SetSpriteName(settings.isGameSoundFX() ? "SoundOnButton" : "SoundOffButton");
    if (m_MusicSprite) m_MusicSprite->SetSpriteName(settings.isGameMusic() ? "MusicOnButton" : "MusicOffButton");
}

void PauseScreenScript::SetMusicPlaying(bool isPlaying) { MatchSounds::SetMusicPlaying(loop_BG_Sound_Manager, isPlaying); }

void PauseScreenScript::UpdatePodiumRank() {
    const std::vector<std::string>& names = MatchSettings::Get().arrOfPlayerName();
    int n = static_cast<int>(names.size());
    bool isListing = PanelRules::IsPauseListingRows(n);
    // Walks the rows, not the names, so that leftover rows get hidden: with four rows and three
    // names listed, rows 0 to 2 show and row 3 is switched off. Names beyond the last row are not
    // shown.
    for (int i = 0; i < static_cast<int>(arrRows.size()); ++i) {
        PodiumRow* row = arrRows[static_cast<size_t>(i)];
        bool isShown = isListing && i < n;
        row->SetActive(isShown);
        if (!isShown) continue;
        row->SetValues(names[static_cast<size_t>(i)], PanelRules::RowStatus(i, n));
        // Set again on each fill; the row hands back a name, which is passed on to the panel's own
        // _CallBack.
        row->_CallBack = [this](const std::string& name) { RemoveButtonTapCallBack(name); };
    }
    if (lbl_RemovePlayers) lbl_RemovePlayers->SetActive(isListing);
    if (lbl_Msg) lbl_Msg->SetActive(isListing);
    if (bgSprite) bgSprite->SetHeight(PanelRules::PauseHeight(n));
    // Comes last, once it is settled which rows are active.
    if (table) table->Reposition();
}

void PauseScreenScript::ResumeButtonOnTap(engine::Node* /*go*/) {
    MatchSounds::PlayButtonTap();
    SetActive(false);
}

// Closes like Resume, but without the tap sound.
void PauseScreenScript::TrancparactOnTap(engine::Node* /*go*/) { SetActive(false); }

void PauseScreenScript::MainMenuButtonOnTap(engine::Node* /*go*/) {
    MatchSounds::PlayButtonTap();
    // Leaving the room comes first, as either branch below may take the match screen away.
    if (_LeaveRoom) _LeaveRoom();
    // A handler set here replaces the default scene load, so it has to do the leaving of the
    // screen itself.
    if (orvinManagerScript) {
        orvinManagerScript();
    } else {
        MatchSettings::LoadScene(this, "MainMenu");
    }
}

void PauseScreenScript::SFXButtonOnTap(engine::Node* /*go*/) {
    MatchSettings& settings = MatchSettings::Get();
    settings.SetisGameSoundFX(!settings.isGameSoundFX());
    MatchSounds::PlayButtonTap();  // heard only when just switched on
    RefreshSwitches();
}

void PauseScreenScript::MusicButtonOnTap(engine::Node* /*go*/) {
    MatchSettings& settings = MatchSettings::Get();
    // Kept in a local so that the saved switch and the player are given the same value.
    bool isOn = !settings.isGameMusic();
    settings.SetisGameMusic(isOn);
    // Depends on the effects switch, not on the music switch just changed.
    MatchSounds::PlayButtonTap();
    RefreshSwitches();
    SetMusicPlaying(isOn);
}

void PauseScreenScript::RemoveButtonTapCallBack(const std::string& removePlayername) {
    // With no handler set, the tap is ignored and the panel stays open.
    if (!_CallBack) return;
    MatchSounds::PlayButtonTap();
    _CallBack(removePlayername);
    SetActive(false);
}

}  // namespace classic
