#include "menus/AvatarNickNameItemScript.h"

#include "menus/AvatarNumber.h"
#include "storage/PlayerProfile.h"

namespace menus {

AvatarNickNameItemScript::AvatarNickNameItemScript() {
    m_Background = Add<engine::TapArea>("Background", engine::Vec2{TILE_SIZE, TILE_SIZE});
    m_Background->SetOnTap([this] { OnTap(); });
    auto* tile = m_Background->Add<engine::Sprite>("Tile", "Tile", engine::Vec2{TILE_SIZE - 10, TILE_SIZE - 10});
    tile->SetColor(engine::Color::Hex(0x2C3A6B));
    m_Highlight = Add<engine::Sprite>("Highlight", "HighLighter", engine::Vec2{TILE_SIZE + 10, TILE_SIZE + 10});
    m_Highlight->SetDepth(1);
    m_Highlight->SetActive(false);
    spr_Icon = Add<engine::Sprite>("Icon");
    spr_Icon->SetDepth(2);
}

void AvatarNickNameItemScript::UpdateUI(const std::string& imageName, const std::string& /*name*/,
                                        std::function<void(AvatarNickNameItemScript*)> callback) {
    spr_Icon->SetSpriteName(imageName);
    spr_Icon->MakeNaturalSize();
    ImageName = imageName;
    _Callback = std::move(callback);
}

void AvatarNickNameItemScript::OnTap() {
    if (std::optional<int> number = AvatarNumber::FromImageName(ImageName)) storage::PlayerProfile::SetAvatarIndex(*number);
    if (_Callback) _Callback(this);
}

}  // namespace menus
