/*
 * Collects a name key by key and hands it to a callback when the player finishes. Taps and
 * physical typing meet in the same handlers, each of which gets the next text from NameRules and
 * stores it through SetTypedName, which keeps m_name and the label in step. ShowKeyBoard must be
 * called for each use, as it sets the callback and the starting name. Done and Close both use up
 * the callback and start the slide out, and isSliding blocks physical typing and a second finish
 * until the panel is hidden.
 */
#include "menus/KeyBoardCreen.h"

#include <utility>

#include "engine/Input.h"
#include "menus/MenuSounds.h"
#include "menus/NameRules.h"

namespace menus {

std::string KeyBoardCreen::KeyName(int iNumber) {
    // Pads to two digits: 7 gives "Button07" and 10 gives "Button10".
    return iNumber < 10 ? "Button0" + std::to_string(iNumber) : "Button" + std::to_string(iNumber);
}

void KeyBoardCreen::OnCreated() {
    // The numbers are the keys per row, 26 in all, and numbering starts again at 1 in each row.
    const std::pair<engine::Node*, int> rows[] = {{m_Row1, 10}, {m_Row2, 9}, {m_Row3, 7}};
    for (auto [row, iKeys] : rows) {
        if (row == nullptr) continue;
        for (int i = 1; i <= iKeys; ++i) {
            // The cast gives null for a child that is not a tap area, and that key is left without
            // a handler.
            auto* key = dynamic_cast<engine::TapArea*>(row->Child(KeyName(i)));
            if (key != nullptr) key->SetOnTap([this, key] { ClickOnTextButtomTap(key); });
        }
    }
    for (engine::TapArea* key : arrClearKeys) key->SetOnTap([this] { CLRButtomTap(); });
    for (engine::TapArea* key : arrDoneKeys) key->SetOnTap([this] { DoneButtomTap(); });
    if (m_SpaceKey != nullptr) m_SpaceKey->SetOnTap([this] { SpaceButtonTap(); });
    if (m_CloseKey != nullptr) m_CloseKey->SetOnTap([this] { ClosedButtomTap(); });
}

void KeyBoardCreen::OnUpdate(float /*dt*/) {
    if (isSliding) return;
    for (char c : engine::Input::TypedText()) {
        if (c == ' ') {
            SpaceButtonTap();
        } else if (engine::TapArea* key = LetterKey(c)) {
            // Typed letters go through the on-screen key, so they get the same sound and name
            // rules as a tap. A character without a matching key is ignored.
            ClickOnTextButtomTap(key);
        }
    }
    if (engine::Input::GetKeyDown(engine::Key::Backspace)) CLRButtomTap();
    if (engine::Input::GetKeyDown(engine::Key::Return)) DoneButtomTap();
}

engine::TapArea* KeyBoardCreen::LetterKey(char letter) const {
    // Captions are compared in upper case, so a typed 'g' finds the key captioned "G".
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    for (engine::Node* row : {m_Row1, m_Row2, m_Row3}) {
        if (row == nullptr) continue;
        for (const auto& child : row->Children()) {
            auto* button = dynamic_cast<engine::Button*>(child.get());
            if (button != nullptr && button->Caption() != nullptr && button->Caption()->Text() == std::string(1, letter)) {
                return button;
            }
        }
    }
    return nullptr;
}

void KeyBoardCreen::ShowKeyBoard(const std::string& avatarName, const std::string& playerName,
                                 std::function<void(const std::string&)> callback) {
    isSliding = false;
    // Reopening during a slide out must stop that routine, or it would go on to hide the panel
    // that has just been shown again.
    StopAllRoutines();
    // Starts 700 units below the resting place, so the tween that follows moves the panel up into
    // view.
    SetPosition(vRest - engine::Vec2{0, SLIDE_DISTANCE});
    TweenPosition(vRest, 0.5f, engine::Ease::EaseInOut);
    _Callback = std::move(callback);
    if (spr_Badge != nullptr) spr_Badge->SetSpriteName(avatarName);
    SetTypedName(playerName);
}

void KeyBoardCreen::ClickOnTextButtomTap(engine::Node* key) {
    MenuSounds::PlayButtonTap();
    // A key's caption is what it types.
    auto* button = dynamic_cast<engine::Button*>(key);
    if (button == nullptr || button->Caption() == nullptr) return;
    SetTypedName(NameRules::AppendKey(m_name, button->Caption()->Text()));
}

void KeyBoardCreen::SpaceButtonTap() {
    MenuSounds::PlayButtonTap();
    SetTypedName(NameRules::AppendSpace(m_name));
}

void KeyBoardCreen::CLRButtomTap() {
    MenuSounds::PlayButtonTap();
    SetTypedName(NameRules::RemoveLast(m_name));
}

void KeyBoardCreen::DoneButtomTap() {
    MenuSounds::PlayButtonTap();
    // A name that is not accepted leaves the callback and the panel untouched, so the player can
    // go on typing.
    if (!NameRules::IsKeyboardNameDone(m_name) || isSliding) return;
    // The callback is taken out of _Callback before it is called, so one showing answers at most
    // once.
    if (auto callback = std::exchange(_Callback, nullptr)) callback(m_name);
    SlideOut();
}

void KeyBoardCreen::ClosedButtomTap() {
    MenuSounds::PlayButtonTap();
    if (isSliding) return;
    // The empty string tells the caller that no name was entered, whatever had been typed so far.
    if (auto callback = std::exchange(_Callback, nullptr)) callback("");
    SlideOut();
}

void KeyBoardCreen::SetTypedName(std::string name) {
    m_name = std::move(name);
    if (lbl_Name != nullptr) lbl_Name->SetText(m_name);
}

void KeyBoardCreen::SlideOut() {
    isSliding = true;
    StartRoutine(SlideOutRoutine());
}

engine::Routine KeyBoardCreen::SlideOutRoutine() {
    co_await engine::NextFrame();
    TweenPosition(vRest - engine::Vec2{0, SLIDE_DISTANCE}, 0.3f, engine::Ease::EaseInOut);
    // Waits as long as the tween takes, so the panel is hidden only once it has reached the lower
    // position.
    co_await engine::WaitForSeconds(0.3f);
    isSliding = false;
    SetActive(false);
}

}  // namespace menus
