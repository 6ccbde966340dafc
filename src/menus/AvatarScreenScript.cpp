/*
 * Builds the avatar tiles once and reuses them each time the picker is shown. OnCreated fills
 * listTiles through DisplayAvatars, and OnShown then sets each tile's highlight from the stored
 * profile and plays the entrance tweens. A tile tap moves the highlight and goes on into
 * CloseButtonOnTap, so picking and plain closing share one way out.
 */
#include "menus/AvatarScreenScript.h"

#include "ads/VM_AdMobAd.h"
#include "menus/AvatarItemScript.h"
#include "menus/AvatarNumber.h"
#include "menus/MenuSounds.h"
#include "storage/PlayerProfile.h"

namespace menus {

void AvatarScreenScript::OnCreated() {
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(m_CloseButton); });
    DisplayAvatars();
}

void AvatarScreenScript::OnShown() {
    // The highlight follows the stored avatar each time the picker opens.
    const std::string current = storage::PlayerProfile::AvatarName();
    for (AvatarItemScript* tile : listTiles) tile->m_Highlight->SetActive(tile->ImageName == current);
    if (m_Card != nullptr) {
        m_Card->SetPosition(0, -300);
        m_Card->TweenPosition({0, 0}, 0.35f, engine::Ease::EaseOut);
    }
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.3f, engine::Ease::EaseOut);
}

void AvatarScreenScript::DisplayAvatars() {
    // Tiles that already exist are kept, so a repeated call cannot add a second set to the grid
    // and to listTiles.
    if (m_Grid == nullptr || !listTiles.empty()) return;
    m_Grid->fCellWidth = CELL_SIZE;
    m_Grid->fCellHeight = CELL_SIZE;
    for (const std::string& image : AvatarNumber::VisibleAvatarImages()) {
        auto* tile = m_Grid->Add<AvatarItemScript>(image);
        tile->SetScale(1.0f);
        tile->SetPosition(0, 0);
        tile->UpdateUI(CELL_SIZE, image, image, [this](AvatarItemScript* go) { OnTapCallBack(go); });
        listTiles.push_back(tile);
    }
    // Every tile was added at 0, 0, so the grid lays them out once at the end, after the cell size
    // and all tiles are in place.
    m_Grid->Reposition();
}

void AvatarScreenScript::OnTapCallBack(AvatarItemScript* go) {
    // Clearing every tile first leaves at most one highlighted, whichever was lit before.
    for (AvatarItemScript* tile : listTiles) tile->m_Highlight->SetActive(false);
    if (go != nullptr) go->m_Highlight->SetActive(true);
    CloseButtonOnTap(go);
}

void AvatarScreenScript::CloseButtonOnTap(engine::Node* /*go*/) {
    MenuSounds::PlayButtonTap();
    // The opener gets true whether a tile was picked or the close button was tapped, so the value
    // does not tell the two apart.
    if (_CallBAck) _CallBAck(true);
    SetActive(false);
    ads::VM_AdMobAd& ads = ads::VM_AdMobAd::Instance();
    if (ads.IsIntReady()) {
        ads.ShowInt();
    } else {
        ads.RefreshInt();
    }
}

}  // namespace menus
