// The exit confirmation: Yes quits the app, No closes the prompt. Showing it offers an
// interstitial when one is ready and has one loaded otherwise.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class ExitScreenScript : public engine::Node {
public:
    engine::TapArea* m_YesButton = nullptr;
    engine::TapArea* m_NoButton = nullptr;
    engine::Node* m_Card = nullptr;  // the panel that pops in; may be absent
    std::function<void()> _OnClosed;  // after No: the screen below decides what shows again

    void YesButtonOnTap();
    void NoButtonOnTap();

protected:
    void OnCreated() override;
    void OnShown() override;
};

}  // namespace menus
