#include "match/PauseScreenScript.h"

#include "match/DiceStatsScreen.h"
#include "match/MatchSettings.h"
#include "match/MatchSounds.h"
#include "match/PanelRules.h"
#include "match/PatternMarks.h"
#include "match/PodiumRow.h"
#include "audio/SoundSwitches.h"
#include "engine/Engine.h"
#include "storage/Constants.h"

namespace match {

void PauseScreenScript::OnStarted() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        loop_BG_Sound_Manager = engine->FindDeep("LoopBGSoundManager");
    }
    if (m_ResumeButton) m_ResumeButton->SetOnTap([this] { ResumeButtonOnTap(m_ResumeButton); });
    if (m_CloseButton) m_CloseButton->SetOnTap([this] { ResumeButtonOnTap(m_CloseButton); });
    if (m_MainMenuButton) m_MainMenuButton->SetOnTap([this] { MainMenuButtonOnTap(m_MainMenuButton); });
    if (m_SFXButton) m_SFXButton->SetOnTap([this] { SFXButtonOnTap(m_SFXButton); });
    if (m_MusicButton) m_MusicButton->SetOnTap([this] { MusicButtonOnTap(m_MusicButton); });
    if (m_PatternsButton) m_PatternsButton->SetOnTap([this] { PatternsButtonOnTap(m_PatternsButton); });
    if (m_DiceButton) m_DiceButton->SetOnTap([this] { DiceButtonOnTap(m_DiceButton); });
    if (m_Trancparact) m_Trancparact->SetOnTap([this] { TrancparactOnTap(m_Trancparact); });
    // Both switch pictures from the settings, and the next track when music is on.
    audio::SoundSwitches::OnSwitchScreenShown(m_SFXSprite, m_MusicSprite);
}

// Filled as the panel shows, so that the first frame it is drawn in lists the players.
void PauseScreenScript::OnShown() {
    UpdatePodiumRank();
    if (m_PatternsSprite) m_PatternsSprite->SetSpriteName(PatternMarks::SwitchSpriteName());
    if (m_DiceButton) m_DiceButton->SetActive(m_DiceStatsScreen != nullptr && m_DiceStatsScreen->_Stats);
    const bool isOnline = MatchSettings::Get().isOnLineMode();
    if (lbl_Title) lbl_Title->SetText(isOnline ? ONLINE_TITLE : PAUSED_TITLE);
    if (m_PausedMatch == nullptr || isOnline) return;
    SetPauseMode(engine::PauseMode::Always);  // the panel itself slides in and answers taps
    m_PausedMatch->SetPaused(true);
}

void PauseScreenScript::OnHidden() {
    if (m_DiceStatsScreen != nullptr) m_DiceStatsScreen->SetActive(false);
    if (m_PausedMatch != nullptr) m_PausedMatch->SetPaused(false);
}

void PauseScreenScript::UpdatePodiumRank() {
    const std::vector<std::string>& names = MatchSettings::Get().arrOfPlayerName();
    int n = static_cast<int>(names.size());
    bool isListing = PanelRules::IsPauseListingRows(n);
    for (int i = 0; i < static_cast<int>(arrRows.size()); ++i) {
        PodiumRow* row = arrRows[static_cast<size_t>(i)];
        bool isShown = isListing && i < n;
        row->SetActive(isShown);
        if (!isShown) continue;
        row->SetValues(names[static_cast<size_t>(i)], PanelRules::RowStatus(i, n));
        row->_CallBack = [this](const std::string& name) { RemoveButtonTapCallBack(name); };
    }
    if (lbl_RemovePlayers) lbl_RemovePlayers->SetActive(isListing);
    if (lbl_Msg) lbl_Msg->SetActive(isListing);
    if (bgSprite) bgSprite->SetHeight(PanelRules::PauseHeight(n));
    if (bgSprite && m_TopEdge) m_TopEdge->SetPosition(0, bgSprite->Size().y / 2);
    if (bgSprite && m_BottomEdge) m_BottomEdge->SetPosition(0, -bgSprite->Size().y / 2);
    if (table) table->Reposition();
}

void PauseScreenScript::ResumeButtonOnTap(engine::Node* /*go*/) {
    MatchSounds::PlayButtonTap();
    SetActive(false);
}

void PauseScreenScript::TrancparactOnTap(engine::Node* /*go*/) { SetActive(false); }

void PauseScreenScript::MainMenuButtonOnTap(engine::Node* /*go*/) {
    MatchSounds::PlayButtonTap();
    if (_LeaveRoom) _LeaveRoom();
    if (orvinManagerScript) {
        orvinManagerScript();
    } else {
        storage::Constants::LoadScene(0, "MainMenu");
    }
}

// The switches behave as on the main menus: the effects tap is heard only when effects just
// came on; the music tap comes before the flip, then the next track starts or the music stops.
void PauseScreenScript::SFXButtonOnTap(engine::Node* /*go*/) { audio::SoundSwitches::OnSoundSwitchTap(m_SFXSprite); }

void PauseScreenScript::MusicButtonOnTap(engine::Node* /*go*/) { audio::SoundSwitches::OnMusicSwitchTap(m_MusicSprite); }

void PauseScreenScript::PatternsButtonOnTap(engine::Node* /*go*/) {
    MatchSounds::PlayButtonTap();
    const std::string look = PatternMarks::OnSwitchTap(this);
    if (m_PatternsSprite) m_PatternsSprite->SetSpriteName(look);
}

void PauseScreenScript::DiceButtonOnTap(engine::Node* /*go*/) {
    if (m_DiceStatsScreen == nullptr) return;
    MatchSounds::PlayButtonTap();
    // The two panels would show through each other: this one keeps only its background meanwhile.
    auto setOwnWidgetsShown = [this](bool isShown) {
        for (engine::Node* part : {m_TopEdge, m_BottomEdge}) {
            if (part != nullptr) part->SetActive(isShown);
        }
    };
    setOwnWidgetsShown(false);
    m_DiceStatsScreen->_OnClosed = [setOwnWidgetsShown] { setOwnWidgetsShown(true); };
    m_DiceStatsScreen->SetActive(true);
}

void PauseScreenScript::RemoveButtonTapCallBack(const std::string& removePlayername) {
    if (!_CallBack) return;
    MatchSounds::PlayButtonTap();
    _CallBack(removePlayername);
    SetActive(false);
}

}  // namespace match
