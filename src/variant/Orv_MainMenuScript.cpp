/*
 * Connects the menu's buttons to their actions and brings music, switch pictures and ads up to
 * date when the screen appears. OnStarted attaches the handlers, while OnShown refreshes what may
 * have changed since the last showing. Play hands over to orvinManagerScript, and the sound and
 * music switches pass their sprites to the shared SoundSwitches. The tap areas, the manager and
 * the share and device services are tested for null, so a scene may leave some of them out.
 */
#include "variant/Orv_MainMenuScript.h"

#include <string>

#include "ads/VM_AdMobAd.h"
#include "audio/Loop_BG_Sound_Manager.h"
#include "audio/SoundSwitches.h"
#include "core/BuildConfig.h"
#include "core/IDevice.h"
#include "core/IShare.h"
#include "core/Service.h"
#include "match/MatchSounds.h"
#include "variant/OrvinManagerScript.h"
#include "match/PatternMarks.h"

namespace variant {

std::string Orv_MainMenuScript::ShareText() {
    return std::string("Orvin Ludo : Reminds your childhood! Play with friends, families. Install : ") + "\"" +
           "Android :  " + core::BuildConfig::VARIANT_STORE_LINK + "\"" + "\n";
}

void Orv_MainMenuScript::OnCreated() {
    // The variant's screen can be the first the app opens: it then brings the music player.
    loop_BG_Sound_Manager = audio::Loop_BG_Sound_Manager::FindOrCreate();
}

void Orv_MainMenuScript::OnStarted() {
    if (m_PlayButton != nullptr) m_PlayButton->SetOnTap([this] { PlayButtonOnTap(); });
    if (m_SFXButton != nullptr) m_SFXButton->SetOnTap([this] { SFXButtonOnTap(); });
    if (m_MusicButton != nullptr) m_MusicButton->SetOnTap([this] { MusicButtonOnTap(); });
    if (m_PatternsButton != nullptr) m_PatternsButton->SetOnTap([this] { PatternsButtonOnTap(); });
    if (m_PatternsSprite != nullptr) m_PatternsSprite->SetSpriteName(match::PatternMarks::SwitchSpriteName());
    if (m_ShareButton != nullptr) m_ShareButton->SetOnTap([this] { ShareButtonOnTap(); });
    if (m_RateUs != nullptr) m_RateUs->SetOnTap([this] { RateUsOnTap(); });
}

// Every showing, the first included: the switch pictures, the next track when music is on,
// and the banner a moment later.
void Orv_MainMenuScript::OnShown() {
    // Looks the music player up again without creating one, because the pointer taken in OnCreated
    // may be out of date at a later showing. The result may be null.
    loop_BG_Sound_Manager = audio::Loop_BG_Sound_Manager::Find();
    audio::SoundSwitches::OnSwitchScreenShown(m_SFXSprite, m_MusicSprite);
    // Dropping the pending call first leaves a single banner request when the menu is shown twice
    // within the half second of BANNER_DELAY.
    CancelInvoke("UpdateBennerAd");
    Invoke("UpdateBennerAd", BANNER_DELAY, [this] { UpdateBennerAd(); });
    ads::VM_AdMobAd& adManager = ads::VM_AdMobAd::Instance();
    if (!adManager.IsIntReady()) adManager.RefreshInt();
}

void Orv_MainMenuScript::UpdateBennerAd() {
    // A direct call also cancels the delayed one. The replay test below is made here and not when
    // the call is scheduled, because a replay can open during the delay.
    CancelInvoke("UpdateBennerAd");
    // A replay's bar stands along the bottom edge.
    if (orvinManagerScript != nullptr && orvinManagerScript->m_ReplayPlayer != nullptr) return;
    ads::VM_AdMobAd::Instance().ShowBannerBottom();
}

void Orv_MainMenuScript::PlayButtonOnTap() {
    match::MatchSounds::PlayButtonTap();
    if (orvinManagerScript != nullptr) orvinManagerScript->PlayerSelection();
}

void Orv_MainMenuScript::SFXButtonOnTap() { audio::SoundSwitches::OnSoundSwitchTap(m_SFXSprite); }

void Orv_MainMenuScript::PatternsButtonOnTap() {
    match::MatchSounds::PlayButtonTap();
    const std::string look = match::PatternMarks::OnSwitchTap(this);
    if (m_PatternsSprite != nullptr) m_PatternsSprite->SetSpriteName(look);
}

void Orv_MainMenuScript::MusicButtonOnTap() { audio::SoundSwitches::OnMusicSwitchTap(m_MusicSprite); }

void Orv_MainMenuScript::ShareButtonOnTap() {
    match::MatchSounds::PlayButtonTap();
    StartRoutine(TakeSSAndShare());
}

// Waits for the end of the frame, so the share request comes after the tap's own frame. Despite
// the name, just a subject and a text are passed on, no picture.
engine::Routine Orv_MainMenuScript::TakeSSAndShare() {
    co_await engine::EndOfFrame();
    if (core::IShare* share = core::Service<core::IShare>::Get()) share->Share(SHARE_SUBJECT, ShareText());
}

void Orv_MainMenuScript::RateUsOnTap() {
    match::MatchSounds::PlayButtonTap();
    if (core::IDevice* device = core::Service<core::IDevice>::Get()) device->OpenURL(core::BuildConfig::VARIANT_STORE_LINK);
}

}  // namespace variant
