// The rules panel of the main menu: the rules of classic Ludo in a scroll view that scrolls by
// itself until the player drags it, and a close button back to the menu.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/TapArea.h"

namespace classic {

class RulesScript : public engine::Node {
public:
    static constexpr float SCROLL_END = 3215.0f;  // UI units of content travel

    engine::Node* mainMenuScript = nullptr;  // the main menu panel
    engine::ScrollView* m_RulesScroll = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::Label* lbl_Rules = nullptr;

    static const std::string& RulesText();

    void ShowRulesScreen();
    void CloseButtonOnTap(engine::Node* go);
    bool IsAutoScrolling() const { return IsInvoking("AutoScroll") || IsInvoking("StartAutoScroll"); }

protected:
    void OnStarted() override;

private:
    void ScrollStep();
    void StopAutoScroll();
    float fScrolled = 0.0f;  // the content offset the automatic scroll last set, UI units
};

}  // namespace classic
