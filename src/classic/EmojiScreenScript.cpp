/*
 * Builds one grid button for each visible emoji and turns a tap on it into a callback carrying the
 * button's node name. Taps on an entry, the close button and the overlay all end in
 * CloseButtonOnTap, which plays the sound and hides the screen. Entries stay in listEmojis, so a
 * later start does not build them again.
 */
#include "classic/EmojiScreenScript.h"

#include "match/MatchSounds.h"
#include "content/EmojiManager.h"
#include "core/Util.h"

namespace classic {

void EmojiScreenScript::OnStarted() {
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(m_CloseButton); });
    if (m_OverLay != nullptr) m_OverLay->SetOnTap([this] { CloseButtonOnTap(m_OverLay); });
    if (listEmojis.empty()) DisplayEmojis();
}

void EmojiScreenScript::DisplayEmojis() {
    if (m_Grid == nullptr) return;
    for (const content::EmojiItem& item : content::EmojiManager::AllVisibleAvatars()) {
        std::unique_ptr<engine::Button> made =
            prfb_EmojiItem ? prfb_EmojiItem() : std::make_unique<engine::Button>("", engine::Vec2{ENTRY_SIZE, ENTRY_SIZE});
        made->SetScale(1.0f);
        made->SetPosition(0, 0);
        // The node name is what OnTapCallBack later hands to the callback; an item without a name
        // gives an empty string.
        made->SetName(item.Name().value_or(""));
        engine::Button* entry = m_Grid->AddChild(std::move(made));
        if (engine::Sprite* picture = entry->Background()) {
            picture->SetSpriteName(item.Image().value_or(""));
            Util::SetSize(static_cast<int>(ENTRY_SIZE), picture);
        }
        entry->SetOnTap([this, entry] { OnTapCallBack(entry); });
        m_Grid->Reposition();
        listEmojis.push_back(entry);
    }
}

void EmojiScreenScript::OnTapCallBack(engine::Node* go) {
    if (go != nullptr && _EmojiCallBack) _EmojiCallBack(go->Name());
    CloseButtonOnTap(go);
}

void EmojiScreenScript::CloseButtonOnTap(engine::Node* /*go*/) {
    match::MatchSounds::PlayButtonTap();
    SetActive(false);
}

}  // namespace classic
