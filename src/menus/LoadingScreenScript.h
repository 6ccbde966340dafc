// The loading screen shown while the next scene loads: its label cycles "loading...",
// "loading", "loading.", "loading.." every 0.1 s while it shows.
#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace menus {

class LoadingScreenScript : public engine::Node {
public:
    engine::Label* lbl_Loading = nullptr;
    engine::Node* spr_Spinner = nullptr;  // turned while the screen shows; may be absent
    std::array<std::string, 4> arrTexts{"loading...", "loading", "loading.", "loading.."};
    int iIndex = 0;  // the next text

    void UpdateLoadiongText();

protected:
    void OnShown() override;
    void OnUpdate(float dt) override;
};

}  // namespace menus
