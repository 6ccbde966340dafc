#include "menus/AvatarItemScript.h"

#include "menus/AvatarNumber.h"
#include "storage/PlayerProfile.h"

namespace menus {

AvatarItemScript::AvatarItemScript() {
    // A button drawn by the tile's own sprites, so that Tab and the arrows reach it.
    auto* button = Add<engine::Button>("TapArea", "Tile", engine::Vec2{});
    button->Background()->SetActive(false);
    m_TapArea = button;
    m_TapArea->SetOnTap([this] { OnTap(); });
    spr_Background = Add<engine::Sprite>("Background", "Tile");
    spr_Background->SetColor(engine::Color::Hex(0x2C3A6B));
    m_Highlight = Add<engine::Sprite>("Highlight", "HighLighter");
    m_Highlight->SetDepth(1);
    spr_Icon = Add<engine::Sprite>("Icon");
    spr_Icon->SetDepth(2);
}

engine::Vec2 AvatarItemScript::LayoutSize() const { return m_TapArea->Size(); }

void AvatarItemScript::UpdateUI(float gw, const std::string& imageName, const std::string& /*name*/,
                                std::function<void(AvatarItemScript*)> callback) {
    spr_Icon->SetSpriteName(imageName);
    spr_Icon->MakeNaturalSize();
    m_TapArea->SetSize({gw, gw});
    spr_Background->SetSize(gw - 10, gw - 10);
    static_cast<engine::Sprite*>(m_Highlight)->SetSize(gw + 10, gw + 10);
    ImageName = imageName;
    _Callback = std::move(callback);
    m_Highlight->SetActive(storage::PlayerProfile::AvatarName() == imageName);
    spr_Icon->SetActive(true);
}

void AvatarItemScript::OnTap() {
    // An image name without a number leaves the stored avatar as it was.
    if (std::optional<int> number = AvatarNumber::FromImageName(ImageName)) storage::PlayerProfile::SetAvatarIndex(*number);
    if (_Callback) _Callback(this);
}

}  // namespace menus
