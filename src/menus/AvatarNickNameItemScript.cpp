/*
 * Builds an avatar tile whose tap stores the number found in its image name and then reports to
 * its owner. The constructor makes the parts once; UpdateUI fills in the image and the callback
 * that OnTap uses later.
 */
#include "menus/AvatarNickNameItemScript.h"

#include "menus/AvatarNumber.h"
#include "storage/PlayerProfile.h"

namespace menus {

AvatarNickNameItemScript::AvatarNickNameItemScript() {
    // A button, so that Tab and the arrows reach the avatars as well as the name and Let's play.
    auto* button = Add<engine::Button>("Background", "Tile", engine::Vec2{TILE_SIZE, TILE_SIZE});
    button->Background()->SetSize(TILE_SIZE - 10, TILE_SIZE - 10);
    button->Background()->SetColor(engine::Color::Hex(0x2C3A6B));
    m_Background = button;
    m_Background->SetOnTap([this] { OnTap(); });
    // At 180 units against the background's 160, the highlight reaches out beyond it.
    m_Highlight = Add<engine::Sprite>("Highlight", "HighLighter", engine::Vec2{TILE_SIZE + 10, TILE_SIZE + 10});
    m_Highlight->SetDepth(1);
    m_Highlight->SetActive(false);
    spr_Icon = Add<engine::Sprite>("Icon");
    spr_Icon->SetDepth(2);
}

void AvatarNickNameItemScript::UpdateUI(const std::string& imageName, const std::string& /*name*/,
                                        std::function<void(AvatarNickNameItemScript*)> callback) {
    spr_Icon->SetSpriteName(imageName);
    // Called after the sprite name is set, since the natural size depends on the image.
    spr_Icon->MakeNaturalSize();
    ImageName = imageName;
    _Callback = std::move(callback);
}

void AvatarNickNameItemScript::OnTap() {
    // An image name without a number leaves the stored avatar unchanged, but the callback still
    // runs.
    if (std::optional<int> number = AvatarNumber::FromImageName(ImageName)) storage::PlayerProfile::SetAvatarIndex(*number);
    if (_Callback) _Callback(this);
}

}  // namespace menus
