/*
 * Keeps the header's avatar, name and coin balance in step with the stored profile and runs the
 * rewarded video for coins. Labels are filled from PlayerProfile, and edits are written there
 * first. The coin path goes from PlayVideoAd to OnVideoResult, which saves the reward before
 * CoinShower animates it. Meanwhile FreeCoinButtonWatch keeps the button grey until a video is
 * ready, and it has to be started anew after a reward because it ends at the first ready video.
 */
#include "menus/PlayerProfileiConScript.h"

#include <algorithm>
#include <cstdint>

#include "ads/VM_AdMobAd.h"
#include "core/BuildConfig.h"
#include "core/IShare.h"
#include "core/Service.h"
#include "menus/AvatarNickNameScript.h"
#include "menus/AvatarScreenScript.h"
#include "menus/MenuAlerts.h"
#include "menus/MenuSounds.h"
#include "menus/NameRules.h"
#include "menus/PlayerProfileScript.h"
#include "storage/PlayerProfile.h"

namespace menus {

using storage::PlayerProfile;

namespace {
constexpr engine::Color kGrey{0.4f, 0.4f, 0.4f, 1.0f};
}  // namespace

// Uses the same store link as the rate button.
std::string PlayerProfileiConScript::ShareText() {
    return std::string("Ludo Parvel Multiplayer : Reminds your childhood! Play with friends, families and with random "
                       "people across globe. Install : ") +
           "\"" + "Android :  " + core::BuildConfig::APP_STORE_LINK + "\"" + "\n";
}

void PlayerProfileiConScript::OnCreated() {
    // Until a profile has been set up, the nickname screen opens with the header, and its callback
    // brings the chosen name and avatar here.
    if (!PlayerProfile::isProfileInit() && m_NickNameScreen != nullptr) {
        m_NickNameScreen->_CallBAck = [this](bool isStatus) { RefrashAvatarUI(isStatus); };
        m_NickNameScreen->SetActive(true);
    }
    if (m_ShareButton != nullptr) m_ShareButton->SetOnTap([this] { ShareButtonOnTap(); });
    if (m_FreeCoinButton != nullptr) m_FreeCoinButton->SetOnTap([this] { FreeCoinButtonOnTap(); });
    if (m_PlayerIconButton != nullptr) m_PlayerIconButton->SetOnTap([this] { PlayerIconButtonOnTap(); });
    if (m_EditNameButton != nullptr) m_EditNameButton->SetOnTap([this] { EditNameButtonOnTap(); });
    if (m_AvatarScreen != nullptr) m_AvatarScreen->_CallBAck = [this](bool bV) { UpdateAvtar(bV); };
    if (m_NameInput != nullptr) {
        m_NameInput->SetOnSubmit([this](const std::string& text) { OnSubmit(text); });
        m_NameInput->SetActive(false);
    }
}

void PlayerProfileiConScript::OnShown() {
    StartButtonWatch();
    if (spr_Avatar != nullptr) spr_Avatar->SetSpriteName(PlayerProfile::AvatarName());
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(PlayerProfile::PlayerName());
    if (lbl_Coins != nullptr) lbl_Coins->SetValue(PlayerProfile::Coins());
    RefrashAvatarUI(true);
}

void PlayerProfileiConScript::RefrashAvatarUI(bool /*isStatus*/) {
    if (spr_Avatar != nullptr) spr_Avatar->SetSpriteName(PlayerProfile::AvatarName());
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(PlayerProfile::PlayerName());
}

void PlayerProfileiConScript::UpdateAvtar(bool /*bV*/) {
    if (spr_Avatar == nullptr) return;
    spr_Avatar->SetSpriteName(PlayerProfile::AvatarName());
    spr_Avatar->SetScale(0.7f);
    spr_Avatar->TweenScale({1, 1}, 0.3f, engine::Ease::EaseOut);
}

void PlayerProfileiConScript::PlayerIconButtonOnTap() {
    MenuSounds::PlayButtonTap();
    if (m_AvatarScreen == nullptr) return;
    // Set again although OnCreated did so, because the profile page puts its own callback in the
    // same slot.
    m_AvatarScreen->_CallBAck = [this](bool bV) { UpdateAvtar(bV); };
    m_AvatarScreen->SetActive(true);
}

void PlayerProfileiConScript::PlayerIconOnTap() {
    MenuSounds::PlayButtonTap();
    if (m_ProfilePage != nullptr) m_ProfilePage->SetActive(true);
}

// [SECTION] Name editing

void PlayerProfileiConScript::EditNameButtonOnTap() {
    MenuSounds::PlayButtonTap();
    if (m_NameInput == nullptr) return;
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetActive(false);
    m_NameInput->SetActive(true);
    // Filled from the profile each time, so a text refused earlier does not come back.
    m_NameInput->SetValue(PlayerProfile::PlayerName());
    m_NameInput->Focus();
}

void PlayerProfileiConScript::OnSubmit(const std::string& text) {
    switch (NameRules::CheckProfileName(text, PlayerProfile::PlayerName())) {
        case NameRules::Verdict::Empty: MenuAlerts::Show("", "Please enter a name!", "OK"); break;
        case NameRules::Verdict::TooShort: MenuAlerts::Show("", "Name is too short! Use at least 3 characters.", "OK"); break;
        case NameRules::Verdict::Unchanged: MenuAlerts::Show("", "Cannot use previously used name!", "OK"); break;
        case NameRules::Verdict::Ok: UpdateName(text); break;
    }
    // Editing ends whatever the verdict: a refused text is dropped and the label returns with the
    // old name. The profile page differs, as it keeps its input open.
    ToggleChangeButton(true);
}

void PlayerProfileiConScript::ToggleChangeButton(bool isChange) {
    if (m_NameInput != nullptr) {
        m_NameInput->Unfocus();
        m_NameInput->SetActive(!isChange);
    }
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetActive(isChange);
}

void PlayerProfileiConScript::UpdateName(const std::string& name) {
    PlayerProfile::SetPlayerName(name);
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(name);
}

// [SECTION] Share

void PlayerProfileiConScript::ShareButtonOnTap() {
    MenuSounds::PlayButtonTap();
    StartRoutine(ShareAtEndOfFrame());
}

engine::Routine PlayerProfileiConScript::ShareAtEndOfFrame() {
    // Lets the current frame finish before the share sheet is asked for.
    co_await engine::EndOfFrame();
    if (core::IShare* share = core::Service<core::IShare>::Get()) share->Share("Check out Ludo Parvel", ShareText());
}

// [SECTION] Free coins

void PlayerProfileiConScript::StartButtonWatch() {
    // The running watch is stopped first, as two of them would both tint and switch the same
    // button.
    if (iWatch != 0) StopRoutine(iWatch);
    iWatch = StartRoutine(FreeCoinButtonWatch());
}

engine::Routine PlayerProfileiConScript::FreeCoinButtonWatch() {
    // Looks again every 2 seconds and greys the parts on each pass. Once a video is ready the loop
    // ends, the colours return and the button works again.
    while (!ads::VM_AdMobAd::Instance().IsV4VCReady()) {
        for (engine::Node* part : arrFreeCoinParts) {
            if (part != nullptr) part->TweenColor(kGrey, 0.3f);
        }
        if (m_FreeCoinButton != nullptr) m_FreeCoinButton->SetEnabled(false);
        co_await engine::WaitForSeconds(2.0f);
    }
    for (engine::Node* part : arrFreeCoinParts) {
        if (part != nullptr) part->TweenColor(engine::Color::White(), 0.3f);
    }
    if (m_FreeCoinButton != nullptr) m_FreeCoinButton->SetEnabled(true);
}

void PlayerProfileiConScript::FreeCoinButtonOnTap() { PlayVideoAd(); }

void PlayerProfileiConScript::PlayVideoAd() {
    // The video asks nothing of the room server (the device's reachability here): house ads
    // are served on the device, and an ads service that cannot reach its network simply has
    // no video ready, which greys the button. Only online play waits for the server.
    ads::VM_AdMobAd& ads = ads::VM_AdMobAd::Instance();
    // The disabled button is not enough of a guard, since the main menu's coin alert calls
    // FreeCoinButtonOnTap directly.
    if (!ads.IsV4VCReady()) return;
    ads.ShowV4VC([this](bool isRewarded) { OnVideoResult(isRewarded); });
}

void PlayerProfileiConScript::OnVideoResult(bool isRewarded) {
    if (!isRewarded) {
        MenuAlerts::Show("", "Better luck next time!", "Ok");
        return;
    }
    const int iOld = PlayerProfile::Coins();
    // Puts the label at the old balance, which is where the later count starts from.
    if (lbl_Coins != nullptr) lbl_Coins->SetValue(iOld);
    // The sum is made in 64 bits so it can't overflow before it is capped. A balance of 250
    // becomes 350, and one 40 below MAX_COINS gains just those 40.
    const auto iNew = static_cast<int>(std::min<int64_t>(int64_t{iOld} + REWARD_COINS, PlayerProfile::MAX_COINS));
    if (!PlayerProfile::SetCoins(iNew)) {
        // No shower for coins that are not on disk: the label keeps the stored balance.
        MenuAlerts::Show(COINS_NOT_SAVED_TITLE, COINS_NOT_SAVED_TEXT, "Ok");
        // The watch and the next load are started here too, so a failed save still leaves the
        // player a way to earn again.
        StartButtonWatch();
        ads::VM_AdMobAd::Instance().LoadV4VC();
        return;
    }
    StartButtonWatch();
    // Runs after the balance has been stored, since the shower ends by reading it back from the
    // profile.
    StartRoutine(CoinShower());
    ads::VM_AdMobAd::Instance().LoadV4VC();
}

engine::Routine PlayerProfileiConScript::CoinShower() {
    co_await engine::WaitForSeconds(1.0f);
    if (m_CoinEnd != nullptr && m_CoinStart != nullptr) {
        // The coins become children of m_CoinEnd, so the start point is converted into its local
        // space. The flight to (1, 1) is measured in that space as well.
        const engine::Vec2 from = m_CoinEnd->WorldToLocal(m_CoinStart->WorldPosition());
        for (int i = 0; i < SHOWER_COINS; ++i) {
            auto* coin = m_CoinEnd->Add<engine::Sprite>("FlyingCoin", prfb_Coin, engine::Vec2{64, 64});
            coin->SetScale(1.0f);
            coin->SetPosition(from);
            coin->SetDepth(5);
            // All coins leave together but take longer one by one: 0.4 s for the first, 0.55 s for
            // the second, up to 1.75 s for the tenth.
            const float fSeconds = 0.4f + 0.15f * static_cast<float>(i);
            // Each coin removes itself shortly after landing, so none pile up under the display.
            coin->TweenPosition(engine::Vec2{1, 1}, fSeconds, engine::Ease::Linear, engine::Loop::Once,
                                [coin] { coin->Destroy(0.05f); });
        }
    }
    // The count begins while coins are still in the air. It ends 0.5 + 1.4 = 1.9 s after they set
    // off, just behind the last landing at 1.75 s.
    co_await engine::WaitForSeconds(0.5f);
    // Read again instead of passed in, so a change of balance during the waits is counted too.
    if (lbl_Coins != nullptr) lbl_Coins->CountTo(PlayerProfile::Coins(), 1.4f);
}

}  // namespace menus
