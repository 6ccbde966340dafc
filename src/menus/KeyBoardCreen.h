// The on-screen name keyboard: three rows of letter keys, clear, done, space and close. It
// slides up from below; Done hands a 3 to 12 character name to the caller, Close hands "".
// The keys of a physical keyboard press the same keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace menus {

class KeyBoardCreen : public engine::Node {
public:
    static constexpr float SLIDE_DISTANCE = 700.0f;  // UI units below the resting place

    engine::Sprite* spr_Badge = nullptr;
    engine::Label* lbl_Name = nullptr;
    engine::Node* m_Row1 = nullptr;
    engine::Node* m_Row2 = nullptr;
    engine::Node* m_Row3 = nullptr;
    std::vector<engine::TapArea*> arrClearKeys;
    std::vector<engine::TapArea*> arrDoneKeys;
    engine::TapArea* m_SpaceKey = nullptr;
    engine::TapArea* m_CloseKey = nullptr;
    engine::Vec2 vRest;  // the panel's resting place, UI units
    std::function<void(const std::string&)> _Callback;

    void ShowKeyBoard(const std::string& avatarName, const std::string& playerName,
                      std::function<void(const std::string&)> callback);
    void ClickOnTextButtomTap(engine::Node* key);
    void SpaceButtonTap();
    void CLRButtomTap();
    void DoneButtomTap();
    void ClosedButtomTap();
    const std::string& Name() const { return m_name; }

    // The letter keys of a row by their names ("Button01" ... "Button09", "Button10").
    static std::string KeyName(int iNumber);

protected:
    void OnCreated() override;
    // A physical keyboard types here too: letters press their keys, space, backspace clears
    // the last letter, return is Done (the back key closes, through the menus).
    void OnUpdate(float dt) override;

private:
    engine::TapArea* LetterKey(char letter) const;
    void SetTypedName(std::string name);
    void SlideOut();
    engine::Routine SlideOutRoutine();
    std::string m_name;
    bool isSliding = false;
};

}  // namespace menus
