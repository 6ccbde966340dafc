/*
 * Turns a tap on the player-choice panel into a match set-up and starts the match. OnStarted()
 * connects the buttons, and each start button first writes seats and computer mode into the shared
 * storage::Settings and only then calls StartInGame(), so the set-up is in place when the match
 * begins. Showing the panel also prepares ads and fades it in.
 */
#include "variant/Orv_ChoosePlayerScript.h"

#include <algorithm>

#include "ads/VM_AdMobAd.h"
#include "storage/Settings.h"
#include "variant/OrvinManagerScript.h"

namespace variant {

namespace {

// The lists are static, so the returned reference stays valid; callers copy from it.
const std::vector<std::string>& SeatsFor(int iPlayers) {
    static const std::vector<std::string> two = {"RedPlayer", "YellowPlayer"};
    static const std::vector<std::string> three = {"RedPlayer", "BluePlayer", "YellowPlayer"};
    static const std::vector<std::string> four = {"RedPlayer", "BluePlayer", "GreenPlayer", "YellowPlayer"};
    return iPlayers <= 2 ? two : iPlayers == 3 ? three : four;
}

}  // namespace

void Orv_ChoosePlayerScript::WritePassAndPlay(int iPlayers) {
    storage::Settings& settings = storage::Settings::get();
    settings.iAiCounrt = 0;
    settings.IsAiMode = false;
    settings.arrOfPlayers.clear();
    // Counts outside 2 to 4 are pulled to the nearest end: 0 gives the two-seat list, 7 the
    // four-seat one.
    settings.arrOfPlayers = SeatsFor(std::clamp(iPlayers, 2, 4));
}

// One human against one computer opponent, so the seat list holds two entries and
// PlayerNameInAiMode must name one of them.
void Orv_ChoosePlayerScript::WriteVsComputer() {
    storage::Settings& settings = storage::Settings::get();
    settings.iAiCounrt = 1;
    settings.IsAiMode = true;
    settings.arrOfPlayers.clear();
    settings.arrOfPlayers = {"RedPlayer", "YellowPlayer"};
    settings.PlayerNameInAiMode = "YellowPlayer";
}

void Orv_ChoosePlayerScript::OnStarted() {
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(); });
    if (m_2PlayerButton != nullptr) m_2PlayerButton->SetOnTap([this] { Player2ButtonOnTap(); });
    if (m_3PlayerButton != nullptr) m_3PlayerButton->SetOnTap([this] { Player3ButtonOnTap(); });
    if (m_4PlayerButton != nullptr) m_4PlayerButton->SetOnTap([this] { Player4ButtonOnTap(); });
    if (m_VsComButton != nullptr) m_VsComButton->SetOnTap([this] { PlayWithComButtonOnTap(); });
}

void Orv_ChoosePlayerScript::OnShown() {
    ads::VM_AdMobAd& adManager = ads::VM_AdMobAd::Instance();
    if (!adManager.IsIntReady()) adManager.RefreshInt();
    adManager.ShowBannerBottom();
    // Starting from zero makes the fade run in full on each showing, whatever alpha the panel had
    // before.
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.25f, engine::Ease::EaseOut);
}

void Orv_ChoosePlayerScript::CloseButtonOnTap() { SetActive(false); }

void Orv_ChoosePlayerScript::Player2ButtonOnTap() {
    WritePassAndPlay(2);
    if (orvinManagerScript != nullptr) orvinManagerScript->StartInGame();
}

void Orv_ChoosePlayerScript::Player3ButtonOnTap() {
    WritePassAndPlay(3);
    if (orvinManagerScript != nullptr) orvinManagerScript->StartInGame();
}

void Orv_ChoosePlayerScript::Player4ButtonOnTap() {
    WritePassAndPlay(4);
    if (orvinManagerScript != nullptr) orvinManagerScript->StartInGame();
}

void Orv_ChoosePlayerScript::PlayWithComButtonOnTap() {
    WriteVsComputer();
    if (orvinManagerScript != nullptr) orvinManagerScript->StartInGame();
}

}  // namespace variant
